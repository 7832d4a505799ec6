insert into tbTransportadoraMotoristaTelefone (cdMotorista, Telefone, Observacao)
values (:pCdMotorista, left(:pTelefone, 50), left(:pObservacao, 255))
