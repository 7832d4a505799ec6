-- Every volume of the order; their lines, history and seals go with them.
delete from tbSaidaVolume where cdSaida = :pCdSaida
