select u.cdUsuario as "cdUsuario", u.nmUsuario as "nmUsuario", u.cdPerfil as "cdPerfil", p.nmPerfil as "nmPerfil",
       u.cdUsuarioStatus as "cdUsuarioStatus", s.nmUsuarioStatus as "nmUsuarioStatus"
from tbUsuario u
inner join tbUsuarioPerfil p on p.cdPerfil = u.cdPerfil
inner join tbUsuarioStatus s on s.cdUsuarioStatus = u.cdUsuarioStatus
where cast(u.cdUsuario as text) like :pCdUsuario
  and u.nmUsuario ilike :pNmUsuario
order by u.cdUsuario
