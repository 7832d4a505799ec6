select Telefone as "Telefone", Observacao as "Observacao"
from tbTransportadoraMotoristaTelefone
where cdMotorista = :pCdMotorista
order by cdMotoristaTelefone
