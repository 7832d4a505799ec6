select St.cdVolumeStatus as "cdVolumeStatus", St.nmVolumeStatus as "nmVolumeStatus"
from tbSaidaVolume V
join tbSaidaVolumeStatus St on St.cdVolumeStatus = V.cdVolumeStatus
where V.cdVolume = :pCdVolume
