-- The product's batches that have stock in the waiting, address, segregated or cross-docking
-- area; Ordem: 1 with waiting stock, else 2 with address stock, else 3 segregated, else 4.
select Lt.cdProduto as "CdProduto", Lt.cdLote as "CdLote", Lt.nmLote as "NmLote", Lt.dtFabricacao as "dtFabricacao",
       Lt.dtVencimento as "DtVencimento",
       coalesce(S.qtEspera, 0) + coalesce(S.qtEstoque, 0) + coalesce(S.qtSegregada, 0) + coalesce(S.qtCrossDocking, 0)
         as "QtLote",
       case when S.qtEspera is not null then 1 when S.qtEstoque is not null then 2
            when S.qtSegregada is not null then 3 else 4 end as "Ordem"
from tbLote Lt
cross join lateral (
  select (select sum(qtLote) from tbEstoqueEspera where cdLote = Lt.cdLote) as qtEspera,
         (select sum(qtLote) from tbEstoqueProducao where cdLote = Lt.cdLote) as qtEstoque,
         (select sum(qtLote) from tbEstoqueSegregado where cdLote = Lt.cdLote) as qtSegregada,
         (select sum(qtLote) from tbEstoqueCrossDocking where cdLote = Lt.cdLote) as qtCrossDocking
) S
where Lt.cdProduto = :pCdProduto
  and coalesce(S.qtEspera, S.qtEstoque, S.qtSegregada, S.qtCrossDocking) is not null
order by 7, Lt.dtVencimento, Lt.nmLote
