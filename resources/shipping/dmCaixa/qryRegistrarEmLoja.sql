update tbCaixa set cdCaixaStatus = 3, cdCaixaMotivoRetirada = null where cdCaixa = :pCdCaixa
