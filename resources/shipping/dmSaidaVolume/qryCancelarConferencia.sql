-- Drops the checking history; a volume with a box goes back to picked without it, and the box
-- is free again (unless another live volume holds it now).
with Historico as (
  delete from tbSaidaVolumeHistorico where cdVolume = :pCdVolume and cdVolumeStatus = 5
  returning cdVolume
), Volume as (
  update tbSaidaVolume V set cdVolumeStatus = 4, cdCaixa = null
  from tbSaidaVolume Antes
  where V.cdVolume = :pCdVolume and Antes.cdVolume = V.cdVolume and Antes.cdCaixa is not null
  returning Antes.cdCaixa
)
update tbCaixa set cdCaixaStatus = 1, cdCaixaMotivoRetirada = null
where cdCaixa in (select cdCaixa from Volume) and not CaixaComOutroVolume(cdCaixa, :pCdVolume)
