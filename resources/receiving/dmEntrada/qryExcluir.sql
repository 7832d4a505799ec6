delete from tbEntrada where cdEntrada = :pCdEntrada
