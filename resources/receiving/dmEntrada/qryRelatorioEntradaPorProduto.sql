with Linhas as (
  select E.cdEntrada, E.dtEntrada, T.nmEntradaTipo, S.nmEntradaStatus, E.nrNotaFiscal, EP.cdProduto, P.nmProduto,
         F.nmFornecedor, EP.qtNotaFiscal
  from tbEntrada E
  join tbEntradaProduto EP on EP.cdEntrada = E.cdEntrada
  join tbProduto P on P.cdProduto = EP.cdProduto
  join tbEntradaTipo T on T.cdEntradaTipo = E.cdEntradaTipo
  join tbEntradaStatus S on S.cdEntradaStatus = E.cdEntradaStatus
  join tbFornecedor F on F.cdFornecedor = E.cdFornecedor
  where cast(EP.cdProduto as text) like :pCdProduto
    and E.dtEntrada between cast(:pDataInicial as timestamp) and cast(:pDataFinal as timestamp)
), Lotes as (
  select X.cdEntrada, L.cdProduto, L.nmLote,
         sum(case when X.qtEntrada > 0 then X.qtEntrada else 0 end) as qtEntrada,
         sum(case when X.qtSegregada > 0 then X.qtSegregada else 0 end) as qtSegregada,
         sum(case when X.qtDevolvida > 0 then X.qtDevolvida else 0 end) as qtDevolvida
  from (select cdEntrada, cdLote, qtEntrada, 0 as qtSegregada, 0 as qtDevolvida from tbEntradaLote
        union all select cdEntrada, cdLote, 0, qtSegregada, 0 from tbEntradaSegregado
        union all select cdEntrada, cdLote, 0, 0, qtDevolvida from tbEntradaDevolucao) X
  join tbLote L on L.cdLote = X.cdLote
  where cast(L.cdProduto as text) like :pCdProduto and L.nmLote like :pNmLote
  group by X.cdEntrada, L.cdProduto, L.nmLote
), Resultado as (
  select Li.*, coalesce(Lo.nmLote, '') as nmLote, coalesce(Lo.qtEntrada, 0) as qtEntrada,
         coalesce(Lo.qtSegregada, 0) as qtSegregada, coalesce(Lo.qtDevolvida, 0) as qtDevolvida
  from Linhas Li
  left join Lotes Lo on Lo.cdEntrada = Li.cdEntrada and Lo.cdProduto = Li.cdProduto
)
select R.cdEntrada as "cdEntrada", R.dtEntrada as "dtEntrada", R.nmEntradaTipo as "nmEntradaTipo",
       R.nmEntradaStatus as "nmEntradaStatus", R.nrNotaFiscal as "nrNotaFiscal", R.cdProduto as "cdProduto",
       R.nmProduto as "nmProduto", R.nmFornecedor as "nmFornecedor", R.qtNotaFiscal as "qtNotaFiscal",
       R.nmLote as "nmLote", R.qtEntrada::integer as "qtEntrada", R.qtSegregada::integer as "qtSegregada",
       R.qtDevolvida::integer as "qtDevolvida",
       T.ttlEntradas::integer as "ttlEntradas", T.ttlNotaFiscal::integer as "ttlNotaFiscal",
       sum(R.qtEntrada) over (partition by R.cdProduto)::integer as "ttlEntrada",
       sum(R.qtSegregada) over (partition by R.cdProduto)::integer as "ttlSegregado",
       sum(R.qtDevolvida) over (partition by R.cdProduto)::integer as "ttlDevolvido"
from Resultado R
join (select cdProduto, count(*) as ttlEntradas, sum(qtNotaFiscal) as ttlNotaFiscal from Linhas group by cdProduto) T
  on T.cdProduto = R.cdProduto
order by R.cdProduto, R.dtEntrada, R.cdEntrada
