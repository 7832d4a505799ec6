-- Sets the volume's status when it differs, and this user's history row of it (the given
-- moment, or the server's clock for ""), and the box of a volume in transit (5, without a
-- withdrawal reason) or delivered (3), while no other live volume holds it. Returns the status
-- name.
with Volume as (
  select cdVolume, cdCaixa from tbSaidaVolume where cdVolume = :pCdVolume
), Alterado as (
  update tbSaidaVolume set cdVolumeStatus = :pCdVolumeStatus
  where cdVolume = :pCdVolume and cdVolumeStatus <> :pCdVolumeStatus
  returning cdVolume
), Historico as (
  insert into tbSaidaVolumeHistorico as H (cdVolume, cdVolumeStatus, cdUsuario, DataHora)
  select cdVolume, :pCdVolumeStatus, :pCdUsuario, coalesce(nullif(:pDataHora, '')::timestamp, getdate())
  from Volume
  on conflict (cdVolume, cdVolumeStatus, cdUsuario) do update set DataHora = excluded.DataHora
  returning H.cdVolume
), Caixa as (
  update tbCaixa set cdCaixaStatus = case when :pCdVolumeStatus = 9 then 5 else 3 end,
                     cdCaixaMotivoRetirada = case when :pCdVolumeStatus = 9 then null else cdCaixaMotivoRetirada end
  where cdCaixa = (select cdCaixa from Volume) and :pCdVolumeStatus in (9, 10)
    and not CaixaComOutroVolume(cdCaixa, :pCdVolume)
  returning cdCaixa
)
select St.nmVolumeStatus as "nmVolumeStatus", (select count(*) from Alterado) as "Alterado",
       (select count(*) from Historico) as "Historico", (select count(*) from Caixa) as "Caixas"
from Volume
join tbSaidaVolumeStatus St on St.cdVolumeStatus = :pCdVolumeStatus
