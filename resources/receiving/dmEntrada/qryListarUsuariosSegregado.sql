with Linhas as (
  select cdLote, cdUsuario, cdSegregadoMotivo, qtSegregada from tbEntradaSegregado where cdEntrada = :pCdEntrada
  union all
  select cdLote, cdUsuario, cdSegregadoMotivo, qtSegregada from tbEntradaConferenciaSegregado where cdEntrada = :pCdEntrada
)
select U.nmUsuario as "nmUsuario", L.nmLote as "nmLote", sum(X.qtSegregada) as "qtLote", M.nmSegregadoMotivo as "nmSegregadoMotivo"
  from Linhas X
  join tbLote L on L.cdLote = X.cdLote
  join tbUsuario U on U.cdUsuario = X.cdUsuario
  join tbSegregadoMotivo M on M.cdSegregadoMotivo = X.cdSegregadoMotivo
 where L.cdProduto = :pCdProduto
 group by U.nmUsuario, L.nmLote, M.nmSegregadoMotivo
 order by U.nmUsuario, L.nmLote, M.nmSegregadoMotivo
