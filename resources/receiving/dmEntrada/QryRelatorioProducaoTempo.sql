-- The five most recent dates, up to the end of the given day, with checked volumes (history
-- status 6) of orders placed on the same weekday: per date the time from the first to the
-- last such check, the volumes now dispatched, the units served of the orders of that date
-- (checked or later, and not yet) and the last step of any volume that day.
-- The checks are the kept checking rows (tbSaidaResumoConferencia, db/schema/150: one per
-- history row of status 6, with the date of the volume's order), read by the weekday of the
-- order and the moment; the volumes' statuses and the orders' served units are their kept
-- totals (tbSaidaVolumeResumo, tbSaidaResumo).
with Historico as not materialized (
  select Cnf.cdVolume, Cnf.DataHoraFim as DataHora
  from tbSaidaResumoConferencia Cnf
  where Cnf.DataHoraFim is not null and Cnf.DataHoraFim <= cast(:pDataInicial as timestamp)
    and cast(extract(dow from Cnf.dtSaida) as integer)
        = cast(extract(dow from cast(:pDataInicial as timestamp)) as integer)
), Recentes as materialized (
  -- the last six weeks normally hold the five most recent dates: read once
  select H.DataHora, H.cdVolume
  from Historico H
  where H.DataHora > cast(:pDataInicial as timestamp) - interval '42 days'
), Anteriores as not materialized (
  -- the history before them, read only when they hold fewer than five dates
  select H.DataHora, H.cdVolume
  from Historico H
  where H.DataHora <= cast(:pDataInicial as timestamp) - interval '42 days'
    and (select count(distinct R.DataHora::date) from Recentes R) < 5
), Datas as (
  select distinct R.DataHora::date as Data from Recentes R
  union
  select A.DataHora::date from Anteriores A
  order by 1 desc limit 5
), PorData as (
  select D.Data, (max(H.DataHora) - min(H.DataHora)) as Tempo,
         count(case when V.cdVolumeStatus between 7 and 10 then 1 end) as VolProd
  from Datas D
  join (select DataHora, cdVolume from Recentes union all select DataHora, cdVolume from Anteriores) H
    on H.DataHora >= D.Data and H.DataHora < D.Data + 1
  join tbSaidaVolumeResumo V on V.cdVolume = H.cdVolume
  group by D.Data
)
select P.Data::timestamp as "Data", ('00:00:00'::time + P.Tempo) as "Tempo", P.VolProd::integer as "VolProd",
       coalesce(A.PrdAtendida, 0)::integer as "PrdAtendida", coalesce(A.PrdPend, 0)::integer as "PrdPend",
       F.FinalProd as "FinalProd"
from PorData P
left join lateral (
  select sum(Res.qtAtendidaConferida + Res.qtAtendidaExpedida) as PrdAtendida, sum(Res.qtAtendidaPendente) as PrdPend
  from tbSaidaResumo Res
  where Res.dtSaida >= P.Data and Res.dtSaida < P.Data + 1
) A on true
left join lateral (
  select max(H.DataHora) as FinalProd
  from tbSaidaVolumeHistorico H
  where H.DataHora >= P.Data and H.DataHora < P.Data + 1
) F on true
order by P.Data desc
limit 5
