update tbEntrada set cdImpressaoStatus = :pCdImpressaoStatus where cdEntrada = :pCdEntrada
