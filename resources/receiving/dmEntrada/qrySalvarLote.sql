select ConfirmarLotesEntrada(:pCdEntrada, :pCdProduto)
