insert into tbUsuarioPerfilFuncao (cdPerfil, cdFuncao) values (:pCdPerfil, :pCdFuncao)
