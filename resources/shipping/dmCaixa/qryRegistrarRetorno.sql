update tbCaixa set cdCaixaStatus = 1, cdCaixaMotivoRetirada = null where cdCaixa = :pCdCaixa
