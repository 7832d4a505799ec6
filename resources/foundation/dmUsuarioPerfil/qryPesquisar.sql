select cdPerfil as "cdPerfil", nmPerfil as "nmPerfil"
from tbUsuarioPerfil
where cdPerfil > 0
  and cast(cdPerfil as text) like :pCdPerfil
  and nmPerfil ilike :pNmPerfil
order by cdPerfil
