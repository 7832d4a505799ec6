select ConfirmarDevolucoesEntrada(:pCdEntrada, :pCdProduto)
