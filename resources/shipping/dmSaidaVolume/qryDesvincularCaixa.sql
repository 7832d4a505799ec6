-- The volume's box is free again.
update tbCaixa set cdCaixaStatus = 1, cdCaixaMotivoRetirada = null
where cdCaixa = (select cdCaixa from tbSaidaVolume where cdVolume = :pCdVolume)
