select Mt.cdMotorista as "cdMotorista", Mt.nmMotorista as "nmMotorista", Mt.CPF as "CPF",
       Mt.cdMotoristaStatus as "cdMotoristaStatus", St.nmMotoristaStatus as "nmMotoristaStatus",
       Mt.cdTransportadora as "cdTransportadora", Tr.nmTransportadora as "nmTransportadora"
from tbTransportadoraMotorista Mt
join tbTransportadoraMotoristaStatus St on St.cdMotoristaStatus = Mt.cdMotoristaStatus
join tbTransportadora Tr on Tr.cdTransportadora = Mt.cdTransportadora
where cast(Mt.cdMotorista as text) like left(:pCdMotorista, 255)
  and Mt.nmMotorista ilike :pNmMotorista
  and Mt.CPF like left(:pCPF, 255)
  and cast(Mt.cdMotoristaStatus as text) like left(:pCdMotoristaStatus, 255)
  and cast(Mt.cdTransportadora as text) like left(:pCdTransportadora, 255)
order by Mt.cdMotorista
