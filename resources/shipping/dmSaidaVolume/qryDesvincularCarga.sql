-- An order with no volume left but cancelled ones leaves its load.
update tbSaida Sai set cdCarga = null
where Sai.cdSaida = (select cdSaida from tbSaidaVolume where cdVolume = :pCdVolume)
  and not exists (select 1 from tbSaidaVolume V where V.cdSaida = Sai.cdSaida and V.cdVolumeStatus <> 11)
