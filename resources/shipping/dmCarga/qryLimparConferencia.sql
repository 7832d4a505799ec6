delete from tbCargaConferencia where cdCarga = :pCdCarga
