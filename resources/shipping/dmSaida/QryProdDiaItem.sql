-- Requested and served units per day of a month: per order (its type and status must exist,
-- and it must ask for something) the units of its items and the served units of its volumes'
-- batch lines at status 6 (checked) or later, cancelled orders and cancelled volumes serving
-- nothing. Goal and acceptable level: the parameter "saiEficienciaMinima" (no rows without it).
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
), Solicitado as (
  select Sp.cdSaida, sum(Sp.qtSolicitada) as qtSolicitada
  from Saidas Sai
  join tbSaidaProduto Sp on Sp.cdSaida = Sai.cdSaida
  group by Sp.cdSaida
), Atendido as (
  select Vlm.cdSaida, sum(Vl.qtAtendida) as qtAtendida
  from Saidas Sai
  join tbSaidaVolume Vlm on Vlm.cdSaida = Sai.cdSaida
  join tbSaidaVolumeLote Vl on Vl.cdVolume = Vlm.cdVolume
  where Sai.cdSaidaStatus <> 6 and Vlm.cdVolumeStatus >= 6 and Vlm.cdVolumeStatus <> 11
  group by Vlm.cdSaida
)
select cast(extract(day from Sai.Data) as integer) as "Dia", cast(sum(Sol.qtSolicitada) as integer) as "QtSolicitada",
       cast(coalesce(sum(Ate.qtAtendida), 0) as integer) as "qtAtendida",
       Met.vlMeta as "vlMeta", Met.vlMeta as "vlAceitavel"
from Saidas Sai
join Solicitado Sol on Sol.cdSaida = Sai.cdSaida
left join Atendido Ate on Ate.cdSaida = Sai.cdSaida
cross join Meta Met
where Sol.qtSolicitada > 0
group by Sai.Data, Met.vlMeta
order by Sai.Data
