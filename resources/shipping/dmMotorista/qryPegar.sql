select Mt.cdMotorista as "cdMotorista", Mt.nmMotorista as "nmMotorista", Mt.CPF as "CPF",
       Mt.cdMotoristaStatus as "cdMotoristaStatus", St.nmMotoristaStatus as "nmMotoristaStatus",
       Mt.cdTransportadora as "cdTransportadora"
from tbTransportadoraMotorista Mt
join tbTransportadoraMotoristaStatus St on St.cdMotoristaStatus = Mt.cdMotoristaStatus
where Mt.cdMotorista = :pCdMotorista
