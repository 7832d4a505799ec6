-- Each product line serves what the volume's batch lines of that product serve.
update tbSaidaVolumeProduto Vp
set qtAtendida = coalesce((select sum(Vl.qtAtendida)
                           from tbSaidaVolumeLote Vl
                           join tbLote L on L.cdLote = Vl.cdLote
                           where Vl.cdVolume = Vp.cdVolume and L.cdProduto = Vp.cdProduto), 0)
where Vp.cdVolume = :pCdVolume
