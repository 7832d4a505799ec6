update tbEntrada set cdEntradaTipo = :pCdEntradaTipo where cdEntrada = :pCdEntrada
