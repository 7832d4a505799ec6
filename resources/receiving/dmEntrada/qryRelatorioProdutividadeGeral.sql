select E.dtConferencia as "dtConferencia", E.cdEntrada as "cdEntrada", E.nrNotaFiscal as "nrNotaFiscal",
       T.nmEntradaTipo as "nmEntradaTipo", F.nmFornecedor as "nmFornecedor",
       1 as "qtNotas",
       count(*)::integer as "qtItens",
       sum(EP.qtNotaFiscal)::integer as "qtUnidades",
       sum(case when coalesce(P.Embalagem, 0) = 0 then 0
                else EP.qtNotaFiscal / P.Embalagem + case when EP.qtNotaFiscal % P.Embalagem > 0 then 1 else 0 end end)::integer as "qtVolumes",
       sum(coalesce(EP.qtEntrada, 0))::integer as "qtEntrada",
       sum(coalesce(EP.qtSegregada, 0))::integer as "qtSegregada",
       sum(coalesce(EP.qtDevolvida, 0))::integer as "qtDevolvida"
from tbEntrada E
join tbEntradaProduto EP on EP.cdEntrada = E.cdEntrada
join vwProduto P on P.cdProduto = EP.cdProduto
join tbEntradaTipo T on T.cdEntradaTipo = E.cdEntradaTipo
join tbFornecedor F on F.cdFornecedor = E.cdFornecedor
where E.dtConferencia between cast(:pDataInicial as timestamp) and cast(:pDataFinal as timestamp)
group by E.dtConferencia, E.cdEntrada, E.nrNotaFiscal, T.nmEntradaTipo, F.nmFornecedor
order by E.dtConferencia, E.cdEntrada
