select exists (
  select 1
  from tbSaida S
  join tbSaidaVolume V on V.cdSaida = S.cdSaida and V.cdVolumeStatus <> 11
  where S.cdCarga = :pCdCarga
    and not exists (select 1 from tbCargaConferencia C where C.cdCarga = S.cdCarga and C.cdVolume = V.cdVolume)
) as "Pendente"
