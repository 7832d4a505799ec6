insert into tbSaidaVolumeLacre (cdVolume, nrLacre) values (:pCdVolume, :pNrLacre)
