with Novo as (
  insert into tbTransportadora (cdTransportadora, nmTransportadora, cdTransportadoraStatus)
  select ProximoCodigo('tbTransportadora', 'cdTransportadora'), left(:pNmTransportadora, 255), :pCdTransportadoraStatus
  where :pCdTransportadora = 0
  returning cdTransportadora
), Alterado as (
  update tbTransportadora
     set nmTransportadora = left(:pNmTransportadora, 255), cdTransportadoraStatus = :pCdTransportadoraStatus
   where cdTransportadora = :pCdTransportadora and :pCdTransportadora <> 0
  returning cdTransportadora
)
select cdTransportadora as "cdTransportadora" from Novo
union all
select cdTransportadora from Alterado
