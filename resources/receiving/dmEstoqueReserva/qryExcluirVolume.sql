delete from tbEstoqueReserva where cdReservaMotivo = 1 and cdRegistro = :pCdVolume
