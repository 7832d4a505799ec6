with Novo as (
  insert into tbUsuario (cdUsuario, nmUsuario, Senha, cdPerfil, cdUsuarioStatus)
  select ProximoCodigo('tbUsuario', 'cdUsuario'), left(:pNmUsuario, 255), :pSenha, :pCdPerfil, :pCdUsuarioStatus
  where :pCdUsuario = 0
  returning cdUsuario
), Alterado as (
  update tbUsuario
     set cdPerfil = :pCdPerfil, nmUsuario = left(:pNmUsuario, 255), cdUsuarioStatus = :pCdUsuarioStatus
   where cdUsuario = :pCdUsuario and :pCdUsuario <> 0
  returning cdUsuario
)
select cdUsuario as "cdUsuario" from Novo
union all
select cdUsuario from Alterado
