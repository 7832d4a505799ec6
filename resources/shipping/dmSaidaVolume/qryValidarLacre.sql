-- A live volume (neither delivered nor cancelled) that carries the seal, compared without the
-- blanks around it.
select L.cdVolume as "cdVolume"
from tbSaidaVolumeLacre L
join tbSaidaVolume V on V.cdVolume = L.cdVolume
where btrim(L.nrLacre) = :pNrLacre and V.cdVolumeStatus not in (10, 11)
