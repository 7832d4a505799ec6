insert into tbParametroIntegracaoEmail (nmEmail) values (:pNmEmail)
