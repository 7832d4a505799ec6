-- A checking error of a product of the volume, once per volume and product: today at 00:00,
-- charged to the user who finished the volume's checking (its history row of status 6; more
-- than one such user makes the statement fail, as the one responsible must be one).
insert into tbSaidaVolumeErroConferencia (cdErroConferencia, dtErroConferencia, cdVolume, cdProduto, cdErroTipo, cdUsuario)
select ProximoCodigo('tbSaidaVolumeErroConferencia', 'cdErroConferencia'), current_date::timestamp,
       :pCdVolume, :pCdProduto, :pCdErroTipo,
       (select His.cdUsuario from tbSaidaVolumeHistorico His
        where His.cdVolume = :pCdVolume and His.cdVolumeStatus = 6)
where not exists (select 1 from tbSaidaVolumeErroConferencia Err
                  where Err.cdVolume = :pCdVolume and Err.cdProduto = :pCdProduto)
