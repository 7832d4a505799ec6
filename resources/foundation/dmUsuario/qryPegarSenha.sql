select Senha as "Senha" from tbUsuario where cdUsuario = :pCdUsuario
