insert into tbUsuarioModulo (cdUsuario, cdModulo) values (:pCdUsuario, :pCdModulo)
