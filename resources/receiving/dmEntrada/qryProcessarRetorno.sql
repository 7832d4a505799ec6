call spProcessarEntradasRetorno(:pCdEntrada, :pCdUsuario)
