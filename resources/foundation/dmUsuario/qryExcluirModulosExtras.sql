delete from tbUsuarioModulo where cdUsuario = :pCdUsuario
