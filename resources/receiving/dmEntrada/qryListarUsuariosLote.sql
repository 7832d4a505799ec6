with Linhas as (
  select cdLote, cdUsuario, qtEntrada from tbEntradaLote where cdEntrada = :pCdEntrada
  union all
  select cdLote, cdUsuario, qtEntrada from tbEntradaConferenciaLote where cdEntrada = :pCdEntrada
)
select U.nmUsuario as "nmUsuario", L.nmLote as "nmLote", sum(X.qtEntrada) as "qtLote"
  from Linhas X
  join tbLote L on L.cdLote = X.cdLote
  join tbUsuario U on U.cdUsuario = X.cdUsuario
 where L.cdProduto = :pCdProduto
 group by U.nmUsuario, L.nmLote
 order by U.nmUsuario, L.nmLote
