with Linhas as (
  select cdEntrada, cdLote, cdUsuario, qtEntrada, 0 as qtSegregada, 0 as qtDevolvida from tbEntradaLote
  union all
  select cdEntrada, cdLote, cdUsuario, 0, qtSegregada, 0 from tbEntradaSegregado
  union all
  select cdEntrada, cdLote, cdUsuario, 0, 0, qtDevolvida from tbEntradaDevolucao
), Somas as (
  select E.dtConferencia, E.cdEntrada, E.nrNotaFiscal, T.nmEntradaTipo, F.nmFornecedor, U.nmUsuario,
         L.cdProduto, P.nmProduto, P.Embalagem,
         sum(X.qtEntrada) as qtEntrada, sum(X.qtSegregada) as qtSegregada, sum(X.qtDevolvida) as qtDevolvida
  from Linhas X
  join tbEntrada E on E.cdEntrada = X.cdEntrada
  join tbLote L on L.cdLote = X.cdLote
  join vwProduto P on P.cdProduto = L.cdProduto
  join tbUsuario U on U.cdUsuario = X.cdUsuario
  join tbEntradaTipo T on T.cdEntradaTipo = E.cdEntradaTipo
  join tbFornecedor F on F.cdFornecedor = E.cdFornecedor
  where E.dtConferencia between cast(:pDataInicial as timestamp) and cast(:pDataFinal as timestamp)
  group by E.dtConferencia, E.cdEntrada, E.nrNotaFiscal, T.nmEntradaTipo, F.nmFornecedor, U.nmUsuario,
           L.cdProduto, P.nmProduto, P.Embalagem
)
select dtConferencia as "dtConferencia", cdEntrada as "cdEntrada", nrNotaFiscal as "nrNotaFiscal",
       nmEntradaTipo as "nmEntradaTipo", nmFornecedor as "nmFornecedor", nmUsuario as "nmUsuario",
       cdProduto as "cdProduto", nmProduto as "nmProduto",
       (case when coalesce(Embalagem, 0) = 0 then 0
             else (qtEntrada + qtSegregada + qtDevolvida) / Embalagem
                  + case when (qtEntrada + qtSegregada + qtDevolvida) % Embalagem > 0 then 1 else 0 end end)::integer as "qtVolumes",
       (qtEntrada + qtSegregada + qtDevolvida)::integer as "qtUnidades",
       qtEntrada::integer as "qtEntrada", qtSegregada::integer as "qtSegregada", qtDevolvida::integer as "qtDevolvida"
from Somas
order by dtConferencia, cdEntrada, nmUsuario, cdProduto
