-- A volume checked, dispatched, loaded or in transit that carries the seal.
select L.cdVolume as "cdVolume"
from tbSaidaVolumeLacre L
join tbSaidaVolume V on V.cdVolume = L.cdVolume
where L.nrLacre = :pNrLacre and V.cdVolumeStatus between 6 and 9
