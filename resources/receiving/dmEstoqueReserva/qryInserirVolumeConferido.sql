-- One reservation per batch line of the volume served with more than 0, with the served quantity.
insert into tbEstoqueReserva (cdUsuario, cdEstoqueTipo, cdEndereco, cdLote, cdReservaMotivo, cdRegistro, qtReservada)
select null, VL.cdEstoqueTipo, VL.cdEndereco, VL.cdLote, 1, VL.cdVolume, VL.qtAtendida
from tbSaidaVolumeLote VL
where VL.cdVolume = :pCdVolume and VL.qtAtendida > 0
