with Novo as (
  insert into tbUsuario (cdUsuario, nmUsuario, Senha, cdPerfil, cdUsuarioStatus)
  select Proximo.cdUsuario, left(:pNmUsuario, 255), :pSenha, :pCdPerfil, :pCdUsuarioStatus
  from (select coalesce(max(cdUsuario), 0) + 1 as cdUsuario from tbUsuario) Proximo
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
