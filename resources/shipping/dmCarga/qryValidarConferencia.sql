-- Whether a volume (not cancelled) of the load's orders keeps the load from being taken as
-- checked: it was not scanned on the load, or its units are not in the dispatch area (a volume
-- in the dispatch area or loaded, VolumeNaExpedicao).
select exists (
  select 1
  from tbSaida S
  join tbSaidaVolume V on V.cdSaida = S.cdSaida and V.cdVolumeStatus <> 11
  where S.cdCarga = :pCdCarga
    and (not exists (select 1 from tbCargaConferencia C where C.cdCarga = S.cdCarga and C.cdVolume = V.cdVolume)
         or V.cdVolumeStatus not in (7, 8) or not VolumeNaExpedicao(V.cdVolume))
) as "Pendente"
