select ConferirMotivoEntrada('D', :pCdEntrada, :pCdLote, :pCdUsuario, :pCdDevolucaoMotivo, :pQtDevolvida, :pAcao)
