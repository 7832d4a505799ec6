-- Every batch of the product with its stock per area (the dispatch area not counted).
select Lt.cdProduto as "cdProduto", Lt.cdLote as "cdLote", Lt.nmLote as "nmLote", Lt.dtFabricacao as "dtFabricacao",
       Lt.dtVencimento as "dtVencimento", S.qtEspera as "qtEspera", S.qtEstoque as "qtEstoque",
       S.qtSegregada as "qtSegregada", S.qtCrossDocking as "qtCrossDocking",
       S.qtEspera + S.qtEstoque + S.qtSegregada + S.qtCrossDocking as "qtTotal"
from tbLote Lt
cross join lateral (
  select coalesce((select sum(qtLote) from tbEstoqueEspera where cdLote = Lt.cdLote), 0) as qtEspera,
         coalesce((select sum(qtLote) from tbEstoqueProducao where cdLote = Lt.cdLote), 0) as qtEstoque,
         coalesce((select sum(qtLote) from tbEstoqueSegregado where cdLote = Lt.cdLote), 0) as qtSegregada,
         coalesce((select sum(qtLote) from tbEstoqueCrossDocking where cdLote = Lt.cdLote), 0) as qtCrossDocking
) S
where Lt.cdProduto = :pCdProduto
order by Lt.dtVencimento, Lt.nmLote
