select AcrescentarReserva(nullif(:pCdUsuario, 0), :pCdEstoqueTipo, nullif(:pCdEndereco, 0), :pCdLote, :pQtReservada,
                          :pCdReservaMotivo, :pCdRegistro) as "cdReserva"
