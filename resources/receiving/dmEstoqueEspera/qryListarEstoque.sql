-- Waiting-area stock per batch, with its waiting-area reservations and the product's
-- packaging, dimensions and picking address.
select Lt.cdProduto as "cdProduto", Prd.nmProduto as "nmProduto", Lt.cdLote as "cdLote", Lt.nmLote as "nmLote",
       Lt.dtFabricacao as "dtFabricacao", Lt.dtVencimento as "dtVencimento", Ep.qtLote as "qtLote",
       Ep.dtEntrada as "dtEntrada",
       coalesce((select sum(R.qtReservada) from tbEstoqueReserva R
                 where R.cdLote = Ep.cdLote and R.cdEstoqueTipo = 1), 0) as "qtReservada",
       Prd.Embalagem as "Embalagem", Prd.Altura as "Altura", Prd.Largura as "largura", Prd.Comprimento as "Comprimento",
       Prd.Volume as "Volume", Prd.Peso as "Peso", Edr.nmEndereco as "NmEndereco"
from tbEstoqueEspera Ep
inner join tbLote Lt on Lt.cdLote = Ep.cdLote
inner join tbProduto Prd on Prd.cdProduto = Lt.cdProduto
left join tbEndereco Edr on Edr.cdEndereco = Prd.cdEndereco
where cast(Lt.cdProduto as text) like :pCdProduto
  and Lt.nmLote ilike :pNmLote
order by Prd.nmProduto, Lt.dtVencimento, Lt.nmLote
