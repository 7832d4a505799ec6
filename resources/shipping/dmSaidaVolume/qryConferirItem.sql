update tbSaidaVolumeConferencia set qtConferida = :pQuantidade
where cdVolume = :pCdVolume and cdLote = :pCdLote
