select distinct case when um.cdModulo is null then 0 else 1 end as "Ativo", m.CdModulo as "cdModulo", m.NmModulo as "nmModulo"
from TbModulo m
left join tbUsuarioModulo um on um.cdModulo = m.CdModulo and um.cdUsuario = :pCdUsuario
where not exists (select 1 from tbUsuarioPerfilModulo pm where pm.cdPerfil = :pCdPerfil and pm.cdModulo = m.CdModulo)
order by 2
