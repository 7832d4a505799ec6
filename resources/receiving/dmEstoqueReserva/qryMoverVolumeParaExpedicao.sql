-- One dispatch-area reservation (stock type 5, no address) per batch of the volume, with the
-- sum of its served quantities.
insert into tbEstoqueReserva (cdUsuario, cdEstoqueTipo, cdEndereco, cdLote, cdReservaMotivo, cdRegistro, qtReservada)
select null, 5, null, VL.cdLote, 1, VL.cdVolume, sum(VL.qtAtendida)
from tbSaidaVolumeLote VL
where VL.cdVolume = :pCdVolume and VL.qtAtendida > 0
group by VL.cdVolume, VL.cdLote
