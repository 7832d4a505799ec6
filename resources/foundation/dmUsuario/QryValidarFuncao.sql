select cdFuncao as "cdFuncao" from tbUsuarioPerfilFuncao where cdPerfil = :pCdPerfil and cdFuncao = :pCdFuncao
