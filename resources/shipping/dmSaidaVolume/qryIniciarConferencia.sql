-- One checking row per batch line of the volume, nothing counted yet: the served quantity once
-- the volume has been checked (status 6 or above), the requested one before; rows that would
-- ask for nothing are left out.
insert into tbSaidaVolumeConferencia (cdVolume, cdLote, cdEstoqueTipo, cdEndereco, qtSolicitada, qtConferida)
select Linha.cdVolume, Linha.cdLote, Linha.cdEstoqueTipo, Linha.cdEndereco, Linha.Quantidade, 0
from (select Vl.cdVolume, Vl.cdLote, Vl.cdEstoqueTipo, Vl.cdEndereco,
             case when Vlm.cdVolumeStatus >= 6 then Vl.qtAtendida else Vl.qtSolicitada end as Quantidade
      from tbSaidaVolumeLote Vl
      join tbSaidaVolume Vlm on Vlm.cdVolume = Vl.cdVolume
      where Vl.cdVolume = :pCdVolume) Linha
where Linha.Quantidade > 0
