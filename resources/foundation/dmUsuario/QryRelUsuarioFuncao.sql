select u.cdUsuario as "CdUsuario", u.nmUsuario as "NmUsuario", p.nmPerfil as "nmPerfil",
       m.NmModulo as "nmModulo", f.nmFuncao as "nmFuncao"
from tbUsuario u
inner join tbUsuarioPerfil p on p.cdPerfil = u.cdPerfil
inner join tbUsuarioPerfilModulo pm on pm.cdPerfil = p.cdPerfil
inner join TbModulo m on m.CdModulo = pm.cdModulo
inner join tbUsuarioPerfilFuncao pf on pf.cdPerfil = p.cdPerfil
inner join tbFuncao f on f.cdFuncao = pf.cdFuncao
where m.CdModulo not in (4, 9, 10, 11)
  and (:pCdUsuario = '0' or cast(u.cdUsuario as text) = :pCdUsuario)
  and (:pCdPerfil = '0' or cast(p.cdPerfil as text) = :pCdPerfil)
  and (:pCdModulo = '0' or cast(m.CdModulo as text) = :pCdModulo)
  and (:pCdFuncao = '0' or cast(f.cdFuncao as text) = :pCdFuncao)
order by u.nmUsuario, p.nmPerfil, m.NmModulo, f.nmFuncao
