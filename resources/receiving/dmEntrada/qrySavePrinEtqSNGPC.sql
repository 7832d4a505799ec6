update TbEntradaConferenciaLote set PrintEan = 1 where cdEntrada = :pCdEntrada and cdLote = :pCdLote
