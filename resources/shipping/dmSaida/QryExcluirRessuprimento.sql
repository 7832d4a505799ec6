delete from tbSaida where cdSaida = :pCdSaida and cdSaidaStatus = 1
