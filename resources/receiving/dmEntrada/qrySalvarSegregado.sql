select ConfirmarSegregadosEntrada(:pCdEntrada, :pCdProduto)
