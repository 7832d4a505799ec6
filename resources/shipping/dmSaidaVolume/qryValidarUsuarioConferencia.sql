-- Whether the user checked (6) or re-checked (102) the volume.
select exists (select 1 from tbSaidaVolumeHistorico H
               where H.cdVolume = :pCdVolume and H.cdUsuario = :pCdUsuario and H.cdVolumeStatus in (6, 102)) as "Conferiu"
