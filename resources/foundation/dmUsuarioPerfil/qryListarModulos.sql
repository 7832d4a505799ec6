select case when pm.cdPerfil is null then 0 else 1 end as "Ativo", m.CdModulo as "cdModulo", m.NmModulo as "nmModulo"
from TbModulo m
left join tbUsuarioPerfilModulo pm on pm.cdModulo = m.CdModulo and pm.cdPerfil = :pCdPerfil
order by m.CdModulo
