select ConferirSegregadoEntrada(:pCdEntrada, :pCdLote, :pCdUsuario, :pCdSegregadoMotivo, :pQtSegregada, :pAcao)
