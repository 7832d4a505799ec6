-- The checking rows become the volume's batch lines (served = counted).
insert into tbSaidaVolumeLote (cdVolume, cdLote, cdEstoqueTipo, cdEndereco, qtSolicitada, qtAtendida)
select cdVolume, cdLote, cdEstoqueTipo, cdEndereco, qtSolicitada, qtConferida
from tbSaidaVolumeConferencia
where cdVolume = :pCdVolume
