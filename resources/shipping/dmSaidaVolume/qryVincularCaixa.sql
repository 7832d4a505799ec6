with Volume as (
  update tbSaidaVolume set cdCaixa = :pCdCaixa where cdVolume = :pCdVolume returning cdCaixa
)
update tbCaixa set cdCaixaStatus = 2 where cdCaixa in (select cdCaixa from Volume)
