-- Data1 (date): first day, parameter pData1
-- Data2 (date): last day, parameter pData2
-- CdUsuario (integer): the checker, 0 for everyone, parameter pCdUsuario
-- Closed boxes (no box type) are credited when their checking ends: history rows of status 6
-- (SeparacaoCaixaFechada, db/schema/180), added up here per user and day of the order.
select L.CdUsuario as "CdUsuario", L.NmUsuario as "NmUsuario",
       to_char(Sai.DtSaida, 'YYYY-MM-DD') as "Data", L.CdVolumeStatus as "CdVolumeStatus",
       count(*) as "TotVolume", sum(L.QtSolicitada) as "QtSolicitada", sum(L.qtAtendida) as "QtAtendida",
       min(L.DataHora) as "Inicio", max(L.DataHora) as "Termino",
       cast(DateDiff('day', cast(min(L.DataHora) as time), cast(max(L.DataHora) as time)) as varchar) || 'd ' ||
       HorasTrabalhadas(cast(min(L.DataHora) as time), cast(max(L.DataHora) as time)) as "HrTrab"
from SeparacaoCaixaFechada(:pData1, :pData2, :pCdUsuario) L
join TbSaida Sai on Sai.CdSaida = L.CdSaida
group by L.CdUsuario, L.NmUsuario, to_char(Sai.DtSaida, 'YYYY-MM-DD'), L.CdVolumeStatus
order by L.NmUsuario
