-- Returned units per sector in the base month of the checking date (every month when the base
-- year is 0). Only the month and the year are bound: invoice, period and number are open.
-- The products whose sector code is 0 or whose sector has no name, and those without an
-- address, count together under "Não endereçado".
select case when Sem.Setor then 'Não endereçado' else Prd.nmEnderecoSetor end as "nmEnderecoSetor",
       sum(X.qtDevolvida) as "QtDevolvida"
from tbEntradaDevolucao X
join tbEntrada Ent on Ent.cdEntrada = X.cdEntrada
join tbLote Lt on Lt.cdLote = X.cdLote
join vwProduto Prd on Prd.cdProduto = Lt.cdProduto
cross join lateral (select coalesce(Prd.cdEnderecoSetor, 0) = 0 or coalesce(Prd.nmEnderecoSetor, '') = '' as Setor) Sem
where Ent.cdEntradaStatus = 2
  and (:pAnoBase = 0
       or (Ent.dtConferencia >= make_date(:pAnoBase, 1, 1) + make_interval(months => :pMesBase - 1)
           and Ent.dtConferencia < make_date(:pAnoBase, 1, 1) + make_interval(months => :pMesBase)))
group by Sem.Setor, case when Sem.Setor then 0 else Prd.cdEnderecoSetor end,
         case when Sem.Setor then 'Não endereçado' else Prd.nmEnderecoSetor end
order by 1
