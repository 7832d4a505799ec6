delete from tbCaixaMotivoRetirada where cdCaixaMotivoRetirada = :pCdCaixaMotivoRetirada
