with Novo as (
  insert into tbTransportadoraMotorista (cdMotorista, nmMotorista, CPF, cdMotoristaStatus, cdTransportadora)
  select ProximoCodigo('tbTransportadoraMotorista', 'cdMotorista'), left(:pNmMotorista, 255), left(:pCPF, 255),
         :pCdMotoristaStatus, :pCdTransportadora
  where :pCdMotorista = 0
  returning cdMotorista
), Alterado as (
  update tbTransportadoraMotorista
     set nmMotorista = left(:pNmMotorista, 255), CPF = left(:pCPF, 255),
         cdMotoristaStatus = :pCdMotoristaStatus, cdTransportadora = :pCdTransportadora
   where cdMotorista = :pCdMotorista and :pCdMotorista <> 0
  returning cdMotorista
)
select cdMotorista as "cdMotorista" from Novo
union all
select cdMotorista from Alterado
