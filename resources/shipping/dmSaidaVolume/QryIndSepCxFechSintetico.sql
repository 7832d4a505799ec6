-- Data1 (date): first day, parameter pData1
-- Data2 (date): last day, parameter pData2
-- CdUsuario (integer): the checker, 0 for everyone, parameter pCdUsuario
-- The rows of the analytic statement (SeparacaoCaixaFechada, db/schema/180), added up per user
-- and day of the checking, then per user over the period.
with IndSep as (
  select L.CdUsuario, L.NmUsuario, cast(L.DataHora as date) as Data, L.CdVolumeStatus,
         count(*) as TotVolume, sum(L.QtSolicitada) as QtSolicitada, sum(L.qtAtendida) as QtAtendida,
         min(L.DataHora) as Inicio, max(L.DataHora) as Termino,
         HorasTrabalhadas(cast(min(L.DataHora) as time), cast(max(L.DataHora) as time)) as HrTrab
  from SeparacaoCaixaFechada(:pData1, :pData2, :pCdUsuario) L
  group by L.CdUsuario, L.NmUsuario, cast(L.DataHora as date), L.CdVolumeStatus
)
select CdUsuario as "CdUsuario", NmUsuario as "NmUsuario",
       sum(QtSolicitada) as "QtSolicitada", sum(QtAtendida) as "QtAtendida", sum(TotVolume) as "TotVolume",
       sum(SegundosDoTexto(HrTrab)) as "SecTrab",
       TempoPeriodo(sum(SegundosDoTexto(HrTrab))) as "HrTrab",
       0 as "IndSepMet", 0 as "IndSepAce"
from IndSep
group by CdUsuario, NmUsuario
order by NmUsuario
