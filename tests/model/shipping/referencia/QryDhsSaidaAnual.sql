-- Units shipped per month over the twelve months ending with pMesBase of pAnoBase: the served
-- units of the batch lines of every volume of orders in dispatch or finished (status 4 or 5).
-- Months without shipments have no row.
with Parametros as (
  select cast(:pAnoBase as integer) as AnoBase, least(greatest(cast(:pMesBase as integer), 0), 12) as MesBase
), Periodo as (
  select (make_date(least(greatest(Par.AnoBase, 2), 9999) - 1, 1, 1) + Par.MesBase * interval '1 month')::timestamp as Inicio,
         (make_date(least(greatest(Par.AnoBase, 2), 9999), 1, 1) + Par.MesBase * interval '1 month')::timestamp as Fim
  from Parametros Par
  where Par.AnoBase between 2 and 9999
)
select cast(extract(year from Sai.dtSaida) as integer) as "AnoBase",
       cast(extract(month from Sai.dtSaida) as integer) as "MesBase",
       cast(sum(Vl.qtAtendida) as integer) as "QtAtendida"
from Periodo Per
join tbSaida Sai on Sai.dtSaida >= Per.Inicio and Sai.dtSaida < Per.Fim
join tbSaidaVolume Vlm on Vlm.cdSaida = Sai.cdSaida
join tbSaidaVolumeLote Vl on Vl.cdVolume = Vlm.cdVolume
where Sai.cdSaidaStatus in (4, 5)
group by extract(year from Sai.dtSaida), extract(month from Sai.dtSaida)
order by 1, 2
