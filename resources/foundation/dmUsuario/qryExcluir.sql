delete from tbUsuario where cdUsuario = :pCdUsuario
