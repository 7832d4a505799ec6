delete from tbEstoqueReserva
where cdReservaMotivo = 1
  and cdRegistro in (select cdVolume from tbSaidaVolume where cdSaida = :pCdSaida)
