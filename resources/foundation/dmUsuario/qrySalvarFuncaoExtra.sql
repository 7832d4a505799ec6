insert into tbUsuarioFuncao (cdUsuario, cdFuncao) values (:pCdUsuario, :pCdFuncao)
