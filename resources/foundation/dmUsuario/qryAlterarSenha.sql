update tbUsuario set Senha = :pSenha where cdUsuario = :pCdUsuario
