delete from tbCaixa where cdCaixa = :pCdCaixa
