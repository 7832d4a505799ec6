-- Data1 (date): first day, parameter pData1
-- Data2 (date): last day, parameter pData2
-- CdUsuario (integer): the checker, 0 for everyone, parameter pCdUsuario
with IndSep as (
  select Vh.CdUsuario, Usu.NmUsuario, cast(VH.DataHora as date) as Data, Vh.CdVolumeStatus,
         count(*) as TotVolume, sum(Vl.QtSolicitada) as QtSolicitada, sum(Vl.qtAtendida) as QtAtendida,
         min(Vh.DataHora) as Inicio, max(Vh.DataHora) as Termino,
         HorasTrabalhadas(cast(min(Vh.DataHora) as time), cast(max(Vh.DataHora) as time)) as HrTrab
  from TbSaidaVolumeHistorico VH
  join TbSaidaVolumeLote Vl on Vl.CdVolume = VH.CdVolume
  join TbSaidaVolume Vlm on Vlm.CdVolume = VH.CdVolume
  join TbUsuario Usu on Usu.CdUsuario = Vh.CdUsuario
  where VH.DataHora >= :pData1 and VH.DataHora < :pData2 + 1
    and Vlm.cdCaixaTipo = 0
    and (:pCdUsuario = 0 or (Usu.CdUsuario = :pCdUsuario))
    and Vh.CdVolumeStatus in (6)
    and Vlm.CdVolumeStatus <> 11
  group by Vh.CdUsuario, Usu.NmUsuario, cast(VH.DataHora as date), Vh.CdVolumeStatus
)
select CdUsuario as "CdUsuario", NmUsuario as "NmUsuario",
       sum(QtSolicitada) as "QtSolicitada", sum(QtAtendida) as "QtAtendida", sum(TotVolume) as "TotVolume",
       sum(SegundosDoTexto(HrTrab)) as "SecTrab",
       TempoPeriodo(sum(SegundosDoTexto(HrTrab))) as "HrTrab",
       0 as "IndSepMet", 0 as "IndSepAce"
from IndSep
group by CdUsuario, NmUsuario
order by NmUsuario
