select ConferirMotivoEntrada('S', :pCdEntrada, :pCdLote, :pCdUsuario, :pCdSegregadoMotivo, :pQtSegregada, :pAcao)
