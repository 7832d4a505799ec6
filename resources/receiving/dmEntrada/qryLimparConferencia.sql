select LimparConferenciaEntrada(:pCdEntrada)
