delete from tbUsuarioPerfilModulo where cdPerfil = :pCdPerfil
