-- Drops this user's re-check history row; the volume goes back to the highest status of its
-- other history rows (other users' first, then any user's), or stays as it is when it has none.
with Removido as (
  delete from tbSaidaVolumeHistorico
  where cdVolume = :pCdVolume and cdVolumeStatus = 101 and cdUsuario = :pCdUsuario
  returning cdVolume
)
update tbSaidaVolume V
set cdVolumeStatus = coalesce(
      (select max(H.cdVolumeStatus) from tbSaidaVolumeHistorico H
       where H.cdVolume = V.cdVolume and H.cdVolumeStatus <> 101 and H.cdUsuario <> :pCdUsuario),
      (select max(H.cdVolumeStatus) from tbSaidaVolumeHistorico H
       where H.cdVolume = V.cdVolume and H.cdVolumeStatus <> 101),
      V.cdVolumeStatus)
where V.cdVolume = :pCdVolume
