select ConferirLoteEntrada(:pCdEntrada, :pCdLote, :pCdUsuario, :pQtEntrada, :pAcao, :pCdUsuarioAuth)
