delete from tbSaidaVolumeConferencia where cdVolume = :pCdVolume
