delete from tbTransportadoraMotoristaTelefone where cdMotorista = :pCdMotorista
