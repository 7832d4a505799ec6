delete from tbTransportadoraMotorista where cdMotorista = :pCdMotorista
