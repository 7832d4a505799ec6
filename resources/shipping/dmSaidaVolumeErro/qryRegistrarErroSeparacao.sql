-- A picking error of a product of the volume, once per volume and product: today at 00:00, at
-- the address of the volume's batch lines of that product (none when it has no batch line).
insert into tbSaidaVolumeErroSeparacao (cdErroSeparacao, dtErroSeparacao, cdVolume, cdProduto, cdEndereco, cdErroTipo)
select ProximoCodigo('tbSaidaVolumeErroSeparacao', 'cdErroSeparacao'), current_date::timestamp,
       :pCdVolume, :pCdProduto,
       (select distinct Vl.cdEndereco from tbSaidaVolumeLote Vl
        join tbLote Lt on Lt.cdLote = Vl.cdLote
        where Vl.cdVolume = :pCdVolume and Lt.cdProduto = :pCdProduto),
       :pCdErroTipo
where not exists (select 1 from tbSaidaVolumeErroSeparacao Err
                  where Err.cdVolume = :pCdVolume and Err.cdProduto = :pCdProduto)
