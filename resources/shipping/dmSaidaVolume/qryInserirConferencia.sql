-- One checking row of the volume; address 0 is stored as none.
insert into tbSaidaVolumeConferencia (cdVolume, cdLote, cdEstoqueTipo, cdEndereco, qtSolicitada, qtConferida)
values (:pCdVolume, :pCdLote, :pCdEstoqueTipo, nullif(:pCdEndereco, 0), :pQtSolicitada, :pQtConferida)
