update tbCaixa set cdCaixaStatus = 4, cdCaixaMotivoRetirada = :pCdCaixaMotivoRetirada where cdCaixa = :pCdCaixa
