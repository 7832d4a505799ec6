-- One checking row per batch line of the volume, nothing counted yet, asking what the line asks
-- for: a re-check counts against it too, so a line a count left short can be counted whole again
-- (what it then serves more comes into the dispatch area as the re-check's difference). Rows
-- that would ask for nothing are left out.
insert into tbSaidaVolumeConferencia (cdVolume, cdLote, cdEstoqueTipo, cdEndereco, qtSolicitada, qtConferida)
select Vl.cdVolume, Vl.cdLote, Vl.cdEstoqueTipo, Vl.cdEndereco, Vl.qtSolicitada, 0
from tbSaidaVolumeLote Vl
where Vl.cdVolume = :pCdVolume and Vl.qtSolicitada > 0
