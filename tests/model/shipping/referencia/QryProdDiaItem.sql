-- Requested and served units per day of a month: per order (its type and status must exist,
-- and it must ask for something) the units of its items and the served units of its volumes'
-- batch lines at status 6 (checked) or later, cancelled orders and cancelled volumes serving
-- nothing. Goal and acceptable level: the parameter "saiEficienciaMinima" (no rows without it).
-- Items, volumes and batch lines are read by ranges of codes (the orders' and their volumes'),
-- which the joins then narrow to the month's: codes grow with time, so the ranges hold little
-- else.
with Periodo as not materialized (
  select Inicio, Fim from PeriodoMes(cast(:pMes as integer), cast(:pAno as integer))
), Meta as (
  select cast(vlParametro as integer) as vlMeta
  from tbParametro
  where lower(nmParametro) = lower('saiEficienciaMinima')
), Saidas as not materialized (
  select Sai.cdSaida, cast(Sai.dtSaida as date) as Data, Sai.cdSaidaStatus
  from Periodo Per
  join tbSaida Sai on Sai.dtSaida >= Per.Inicio and Sai.dtSaida < Per.Fim
  join tbSaidaTipo Tip on Tip.cdSaidaTipo = Sai.cdSaidaTipo
  join tbSaidaStatus Sts on Sts.cdSaidaStatus = Sai.cdSaidaStatus
), Faixa as materialized (
  select min(cdSaida + 0) as Menor, max(cdSaida + 0) as Maior from Saidas
), Solicitado as (
  select Sp.cdSaida, sum(Sp.qtSolicitada) as qtSolicitada
  from Faixa Fx
  join tbSaidaProduto Sp on Sp.cdSaida between Fx.Menor and Fx.Maior
  group by Sp.cdSaida
), Volumes as materialized (
  select Vlm.cdSaida, Vlm.cdVolume
  from Faixa Fx
  join tbSaidaVolume Vlm on Vlm.cdSaida between Fx.Menor and Fx.Maior
  where Vlm.cdVolumeStatus >= 6 and Vlm.cdVolumeStatus <> 11
), FaixaVolumes as materialized (
  select min(cdVolume + 0) as Menor, max(cdVolume + 0) as Maior from Volumes
), Atendido as (
  select Vlm.cdSaida, sum(Vl.qtAtendida) as qtAtendida
  from FaixaVolumes Fv
  join tbSaidaVolumeLote Vl on Vl.cdVolume between Fv.Menor and Fv.Maior
  join Volumes Vlm on Vlm.cdVolume = Vl.cdVolume
  group by Vlm.cdSaida
)
select cast(extract(day from Sai.Data) as integer) as "Dia", cast(sum(Sol.qtSolicitada) as integer) as "QtSolicitada",
       cast(coalesce(sum(Ate.qtAtendida), 0) as integer) as "qtAtendida",
       Met.vlMeta as "vlMeta", Met.vlMeta as "vlAceitavel"
from Saidas Sai
join Solicitado Sol on Sol.cdSaida = Sai.cdSaida
left join Atendido Ate on Ate.cdSaida = Sai.cdSaida and Sai.cdSaidaStatus <> 6
cross join Meta Met
where Sol.qtSolicitada > 0
group by Sai.Data, Met.vlMeta
order by Sai.Data
