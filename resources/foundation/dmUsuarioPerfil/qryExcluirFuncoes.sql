delete from tbUsuarioPerfilFuncao where cdPerfil = :pCdPerfil
