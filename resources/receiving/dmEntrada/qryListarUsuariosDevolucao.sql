with Linhas as (
  select cdLote, cdUsuario, cdDevolucaoMotivo, qtDevolvida from tbEntradaDevolucao where cdEntrada = :pCdEntrada
  union all
  select cdLote, cdUsuario, cdDevolucaoMotivo, qtDevolvida from tbEntradaConferenciaDevolucao where cdEntrada = :pCdEntrada
)
select U.nmUsuario as "nmUsuario", L.nmLote as "nmLote", sum(X.qtDevolvida) as "qtLote", M.nmDevolucaoMotivo as "nmDevolucaoMotivo"
  from Linhas X
  join tbLote L on L.cdLote = X.cdLote
  join tbUsuario U on U.cdUsuario = X.cdUsuario
  join tbDevolucaoMotivo M on M.cdDevolucaoMotivo = X.cdDevolucaoMotivo
 where L.cdProduto = :pCdProduto
 group by U.nmUsuario, L.nmLote, M.nmDevolucaoMotivo
 order by U.nmUsuario, L.nmLote, M.nmDevolucaoMotivo
