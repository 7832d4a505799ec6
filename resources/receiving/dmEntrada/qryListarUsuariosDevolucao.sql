select nmUsuario as "nmUsuario", nmLote as "nmLote", Quantidade as "qtLote", nmMotivo as "nmDevolucaoMotivo"
  from ListarUsuariosMotivoEntrada('D', :pCdEntrada, :pCdProduto)
 order by nmUsuario, nmLote, nmMotivo
