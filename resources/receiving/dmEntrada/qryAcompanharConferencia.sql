-- Invoices still open or confirmed since today's midnight, per supplier. A line of an open
-- invoice counts as checked once invoice quantity = checked + segregated + returned; every
-- line of a confirmed invoice counts.
with Linhas as (
  select E.cdEntrada, E.cdFornecedor, E.cdEntradaStatus, EP.qtNotaFiscal,
         coalesce(EP.qtEntrada, 0) + coalesce(EP.qtSegregada, 0) + coalesce(EP.qtDevolvida, 0) as qtContada
    from tbEntrada E
    left join tbEntradaProduto EP on EP.cdEntrada = E.cdEntrada
   where E.cdEntradaStatus = 1 or (E.cdEntradaStatus = 2 and E.dtConferencia >= current_date)
)
select X.cdFornecedor as "cdFornecedor", F.nmFornecedor as "nmFornecedor",
       count(distinct X.cdEntrada) as "qtEntradas",
       count(distinct case when X.cdEntradaStatus = 2 then X.cdEntrada end) as "qtEntradasConferidas",
       count(X.qtNotaFiscal) as "qtItens",
       count(case when X.cdEntradaStatus = 2 or X.qtNotaFiscal = X.qtContada then X.qtNotaFiscal end) as "qtItensConferidos",
       coalesce(sum(X.qtNotaFiscal), 0) as "qtUnidades",
       coalesce(sum(case when X.cdEntradaStatus = 2 then X.qtNotaFiscal else X.qtContada end), 0) as "qtUnidadesConferidas"
  from Linhas X
  join tbFornecedor F on F.cdFornecedor = X.cdFornecedor
 group by X.cdFornecedor, F.nmFornecedor
 order by F.nmFornecedor
