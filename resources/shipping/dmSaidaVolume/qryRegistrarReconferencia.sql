-- Re-check (101) or re-checked (102): this user's history row at the server's clock and the
-- volume's status; a re-check begun from another status keeps that status, where a cancelled
-- re-check takes the volume back. Returns the status name.
with Volume as (
  update tbSaidaVolume
  set cdVolumeStatusReconferencia = case when cdVolumeStatus = 101 then cdVolumeStatusReconferencia
                                         else cdVolumeStatus end,
      cdVolumeStatus = :pCdVolumeStatus
  where cdVolume = :pCdVolume
  returning cdVolume
), Historico as (
  insert into tbSaidaVolumeHistorico as H (cdVolume, cdVolumeStatus, cdUsuario, DataHora)
  select cdVolume, :pCdVolumeStatus, :pCdUsuario, getdate() from Volume
  on conflict (cdVolume, cdVolumeStatus, cdUsuario) do update set DataHora = excluded.DataHora
  returning H.cdVolume
)
select St.nmVolumeStatus as "nmVolumeStatus", (select count(*) from Historico) as "Historico"
from Volume
join tbSaidaVolumeStatus St on St.cdVolumeStatus = :pCdVolumeStatus
