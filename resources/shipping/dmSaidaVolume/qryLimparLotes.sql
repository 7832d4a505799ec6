delete from tbSaidaVolumeLote where cdVolume = :pCdVolume
