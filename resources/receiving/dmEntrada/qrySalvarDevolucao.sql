select ConfirmarMotivosEntrada('D', :pCdEntrada, :pCdProduto)
