select cdVolumeStatus as "cdVolumeStatus", nmVolumeStatus as "nmVolumeStatus"
from tbSaidaVolumeStatus
where cdVolumeStatus = :pCdVolumeStatus
