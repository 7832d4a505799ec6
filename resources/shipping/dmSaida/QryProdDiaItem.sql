-- Requested and served units per day of a month: per order (it must ask for something) the
-- units of its items and the served units of its volumes' batch lines at status 6 (checked)
-- or later, cancelled orders and cancelled volumes serving nothing. Goal and acceptable level:
-- the parameter "saiEficienciaMinima" (no rows without it).
-- The orders' figures are their totals kept by triggers (tbSaidaResumo, db/schema/150): the
-- served units per stage of the volume (checked, dispatch to delivery, re-check). (Every
-- order has a type and a status: both columns are required references.)
with Periodo as not materialized (
  select Inicio, Fim from PeriodoMes(cast(:pMes as integer), cast(:pAno as integer))
), Meta as (
  select cast(vlParametro as integer) as vlMeta
  from tbParametro
  where lower(nmParametro) = lower('saiEficienciaMinima')
)
select cast(extract(day from Res.dtSaida) as integer) as "Dia", cast(sum(Res.qtSolicitada) as integer) as "QtSolicitada",
       cast(coalesce(sum(case when Res.cdSaidaStatus <> 6
                              then Res.qtAtendidaConferida + Res.qtAtendidaExpedida + Res.qtAtendidaReconferida end), 0)
            as integer) as "qtAtendida",
       Met.vlMeta as "vlMeta", Met.vlMeta as "vlAceitavel"
from Periodo Per
join tbSaidaResumo Res on Res.dtSaida >= Per.Inicio and Res.dtSaida < Per.Fim
cross join Meta Met
where Res.qtItens > 0 and Res.qtSolicitada > 0
group by cast(Res.dtSaida as date), extract(day from Res.dtSaida), Met.vlMeta
order by cast(Res.dtSaida as date)
