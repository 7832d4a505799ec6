delete from tbUsuarioFuncao where cdUsuario = :pCdUsuario
