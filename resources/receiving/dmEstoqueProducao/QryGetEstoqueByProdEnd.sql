-- The product's batches (by code, or by an EAN equal to the code's text) at the address, less
-- the address's reservations of the batch; then, when asked for or when the address is the
-- waiting area, its waiting batches less their waiting-area reservations.
select Lt.nmLote as "NmLote", Lt.cdLote as "Cdlote", Lt.dtFabricacao as "dtFabricacao", Lt.dtVencimento as "DtVencimento",
       Ep.qtLote - coalesce((select sum(R.qtReservada) from tbEstoqueReserva R
                             where R.cdLote = Ep.cdLote and R.cdEndereco = Ep.cdEndereco and R.cdEstoqueTipo = 4), 0)
         as "QtLote"
from tbEstoqueProducao Ep
inner join tbEndereco Edr on Edr.cdEndereco = Ep.cdEndereco
inner join tbLote Lt on Lt.cdLote = Ep.cdLote
where Edr.nmEndereco = :pNmEndereco
  and (Lt.cdProduto = :pCdProduto
       or Lt.cdProduto in (select E.cdProduto from tbProdutoEAN E where E.nmEAN = cast(:pCdProduto as text)))
union all
select Lt.nmLote, Lt.cdLote, Lt.dtFabricacao, Lt.dtVencimento,
       Ew.qtLote - coalesce((select sum(R.qtReservada) from tbEstoqueReserva R
                             where R.cdLote = Ew.cdLote and R.cdEstoqueTipo = 1), 0)
from tbEstoqueEspera Ew
inner join tbLote Lt on Lt.cdLote = Ew.cdLote
where (:pAddEspera = 1 or :pNmEndereco = '99999999')
  and (Lt.cdProduto = :pCdProduto
       or Lt.cdProduto in (select E.cdProduto from tbProdutoEAN E where E.nmEAN = cast(:pCdProduto as text)))
