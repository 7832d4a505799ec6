-- One row for the batch; each source summed on its own, so that several rows of one source
-- (reservations) never multiply another's.
select coalesce((select sum(Ep.qtLote) from tbEstoqueProducao Ep
                 where Ep.cdEndereco = :pCdEndereco and Ep.cdLote = Lt.cdLote), 0) as "Estoque",
       coalesce((select sum(Ew.qtLote) from tbEstoqueEspera Ew where Ew.cdLote = Lt.cdLote), 0) as "Espera",
       coalesce((select sum(R.qtReservada) from tbEstoqueReserva R
                 where R.cdEndereco = :pCdEndereco and R.cdLote = Lt.cdLote), 0) as "Reserva",
       coalesce((select sum(Ep.qtLote) from tbEstoqueProducao Ep
                 where Ep.cdEndereco = :pCdEndereco and Ep.cdLote = Lt.cdLote), 0)
       + coalesce((select sum(Ew.qtLote) from tbEstoqueEspera Ew where Ew.cdLote = Lt.cdLote), 0)
       - coalesce((select sum(R.qtReservada) from tbEstoqueReserva R
                   where R.cdEndereco = :pCdEndereco and R.cdLote = Lt.cdLote), 0) as "Disponivel"
from tbLote Lt
where Lt.cdLote = :pCdLote
