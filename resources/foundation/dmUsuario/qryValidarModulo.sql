select um.cdModulo as "cdModulo"
from tbUsuarioModulo um
where um.cdUsuario = :pCdUsuario and um.cdModulo = :pCdModulo
union
select pm.cdModulo
from tbUsuario u
inner join tbUsuarioPerfilModulo pm on pm.cdPerfil = u.cdPerfil
where u.cdUsuario = :pCdUsuario and pm.cdModulo = :pCdModulo
