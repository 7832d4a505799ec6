delete from tbSaidaVolumeLacre where cdVolume = :pCdVolume
