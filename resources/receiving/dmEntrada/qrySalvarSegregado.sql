select ConfirmarMotivosEntrada('S', :pCdEntrada, :pCdProduto)
