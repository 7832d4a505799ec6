-- Units shipped per month over the twelve months ending with pMesBase of pAnoBase: the served
-- units of the batch lines of every volume of orders in dispatch or finished (status 4 or 5).
-- Months without shipments (no batch line) have no row.
-- The orders' served units are their totals kept by triggers (tbSaidaResumo, db/schema/150),
-- read with the order's date and status from one index.
with Parametros as (
  select cast(:pAnoBase as integer) as AnoBase, least(greatest(cast(:pMesBase as integer), 0), 12) as MesBase
), Periodo as (
  select (make_date(least(greatest(Par.AnoBase, 2), 9999) - 1, 1, 1) + Par.MesBase * interval '1 month')::timestamp as Inicio,
         (make_date(least(greatest(Par.AnoBase, 2), 9999), 1, 1) + Par.MesBase * interval '1 month')::timestamp as Fim
  from Parametros Par
  where Par.AnoBase between 2 and 9999
)
select cast(extract(year from Res.dtSaida) as integer) as "AnoBase",
       cast(extract(month from Res.dtSaida) as integer) as "MesBase",
       cast(sum(Res.qtAtendidaPendente + Res.qtAtendidaConferida + Res.qtAtendidaExpedida + Res.qtAtendidaReconferida
                + Res.qtAtendidaCancelada) as integer) as "QtAtendida"
from Periodo Per
join tbSaidaResumo Res on Res.dtSaida >= Per.Inicio and Res.dtSaida < Per.Fim
where Res.cdSaidaStatus in (4, 5) and Res.qtLinhasLote > 0
group by extract(year from Res.dtSaida), extract(month from Res.dtSaida)
order by 1, 2
