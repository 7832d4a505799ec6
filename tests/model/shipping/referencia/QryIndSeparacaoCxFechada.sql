-- Data1 (date): first day, parameter pData1
-- Data2 (date): last day, parameter pData2
-- CdUsuario (integer): the checker, 0 for everyone, parameter pCdUsuario
-- Closed boxes (no box type) are credited when their checking ends: history rows of status 6.
select Vh.CdUsuario as "CdUsuario", Usu.NmUsuario as "NmUsuario",
       to_char(Sai.DtSaida, 'YYYY-MM-DD') as "Data", Vh.CdVolumeStatus as "CdVolumeStatus",
       count(*) as "TotVolume", sum(Vl.QtSolicitada) as "QtSolicitada", sum(Vl.qtAtendida) as "QtAtendida",
       min(Vh.DataHora) as "Inicio", max(Vh.DataHora) as "Termino",
       cast(DateDiff('day', cast(min(Vh.DataHora) as time), cast(max(Vh.DataHora) as time)) as varchar) || 'd ' ||
       HorasTrabalhadas(cast(min(Vh.DataHora) as time), cast(max(Vh.DataHora) as time)) as "HrTrab"
from TbSaidaVolumeHistorico VH
join TbSaidaVolumeLote Vl on Vl.CdVolume = VH.CdVolume
join TbSaidaVolume Vlm on Vlm.CdVolume = VH.CdVolume
join TbSaida Sai on Sai.CdSaida = Vlm.CdSaida
join TbUsuario Usu on Usu.CdUsuario = Vh.CdUsuario
where VH.DataHora >= :pData1 and VH.DataHora < :pData2 + 1
  and Vlm.cdCaixaTipo = 0
  and (:pCdUsuario = 0 or (Usu.CdUsuario = :pCdUsuario))
  and Vh.CdVolumeStatus in (6)
  and Vlm.CdVolumeStatus <> 11
group by Vh.CdUsuario, Usu.NmUsuario, to_char(Sai.DtSaida, 'YYYY-MM-DD'), Vh.CdVolumeStatus
order by Usu.NmUsuario
