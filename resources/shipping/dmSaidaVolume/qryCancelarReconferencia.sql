-- Drops this user's re-check history row; a volume in re-check (or re-checked) goes back to the
-- status it had when its re-check began, never to one read from other users' history rows
-- (which may be from before the volume came back); without that status it stays as it is.
with Removido as (
  delete from tbSaidaVolumeHistorico
  where cdVolume = :pCdVolume and cdVolumeStatus = 101 and cdUsuario = :pCdUsuario
  returning cdVolume
)
update tbSaidaVolume V
set cdVolumeStatus = coalesce(V.cdVolumeStatusReconferencia, V.cdVolumeStatus)
where V.cdVolume = :pCdVolume and V.cdVolumeStatus in (101, 102)
