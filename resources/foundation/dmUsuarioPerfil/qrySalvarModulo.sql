insert into tbUsuarioPerfilModulo (cdPerfil, cdModulo) values (:pCdPerfil, :pCdModulo)
