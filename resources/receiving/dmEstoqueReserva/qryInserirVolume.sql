-- One reservation per batch line of the volume, with its requested quantity.
insert into tbEstoqueReserva (cdUsuario, cdEstoqueTipo, cdEndereco, cdLote, cdReservaMotivo, cdRegistro, qtReservada)
select null, VL.cdEstoqueTipo, VL.cdEndereco, VL.cdLote, 1, VL.cdVolume, VL.qtSolicitada
from tbSaidaVolumeLote VL
where VL.cdVolume = :pCdVolume
