delete from tbUsuarioPerfil where cdPerfil = :pCdPerfil
