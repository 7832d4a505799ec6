select nmUsuario as "nmUsuario", nmLote as "nmLote", Quantidade as "qtLote", nmMotivo as "nmSegregadoMotivo"
  from ListarUsuariosMotivoEntrada('S', :pCdEntrada, :pCdProduto)
 order by nmUsuario, nmLote, nmMotivo
