select ConferirDevolucaoEntrada(:pCdEntrada, :pCdLote, :pCdUsuario, :pCdDevolucaoMotivo, :pQtDevolvida, :pAcao)
