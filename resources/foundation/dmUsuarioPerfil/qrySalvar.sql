with Novo as (
  insert into tbUsuarioPerfil (cdPerfil, nmPerfil)
  select ProximoCodigo('tbUsuarioPerfil', 'cdPerfil'), left(:pNmPerfil, 255)
  where :pCdPerfil = 0
  returning cdPerfil
), Alterado as (
  update tbUsuarioPerfil set nmPerfil = left(:pNmPerfil, 255)
   where cdPerfil = :pCdPerfil and :pCdPerfil <> 0
  returning cdPerfil
)
select cdPerfil as "cdPerfil" from Novo
union all
select cdPerfil from Alterado
