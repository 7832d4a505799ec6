select Lt.cdProduto as "cdProduto", Prd.nmProduto as "nmProduto", Lt.cdLote as "cdLote", Lt.nmLote as "nmLote",
       Lt.dtFabricacao as "dtFabricacao", Lt.dtVencimento as "dtVencimento", Es.qtLote as "qtLote",
       Es.cdSegregadoMotivo as "cdSegregadoMotivo", Mtv.nmSegregadoMotivo as "nmSegregadoMotivo"
from tbEstoqueSegregado Es
inner join tbLote Lt on Lt.cdLote = Es.cdLote
inner join tbProduto Prd on Prd.cdProduto = Lt.cdProduto
left join tbSegregadoMotivo Mtv on Mtv.cdSegregadoMotivo = Es.cdSegregadoMotivo
where cast(Lt.cdProduto as text) like :pCdProduto
  and Lt.nmLote ilike :pNmLote
  and coalesce(cast(Prd.cdFabricante as text), '') like :pCdFabricante
  and cast(Es.cdSegregadoMotivo as text) like :pCdSegregadoMotivo
order by Prd.nmProduto, Lt.dtVencimento, Lt.nmLote, Es.cdSegregadoMotivo
