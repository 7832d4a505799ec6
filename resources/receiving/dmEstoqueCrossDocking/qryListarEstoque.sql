-- Cross-docking stock per batch, with its cross-docking reservations.
select Lt.cdProduto as "cdProduto", Prd.nmProduto as "nmProduto", Lt.cdLote as "cdLote", Lt.nmLote as "nmLote",
       Lt.dtFabricacao as "dtFabricacao", Lt.dtVencimento as "dtVencimento", Ep.qtLote as "qtLote",
       coalesce((select sum(R.qtReservada) from tbEstoqueReserva R
                 where R.cdLote = Ep.cdLote and R.cdEstoqueTipo = 2), 0) as "qtReservada"
from tbEstoqueCrossDocking Ep
inner join tbLote Lt on Lt.cdLote = Ep.cdLote
inner join tbProduto Prd on Prd.cdProduto = Lt.cdProduto
where cast(Lt.cdProduto as text) like :pCdProduto
  and Lt.nmLote ilike :pNmLote
order by Prd.nmProduto, Lt.dtVencimento, Lt.nmLote
