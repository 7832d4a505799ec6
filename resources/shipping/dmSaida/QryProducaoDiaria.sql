-- Orders and volumes per day of a month (order date dtSaida): orders, orders finished (status 5)
-- and cancelled (status 6), volumes, volumes cancelled (status 11), and the extra volumes: those
-- that reached checking (status 5) that day, of any order, without ever having been processed
-- or printed (no history row with status 1 or 2). A month outside 1 to 12 gives no rows.
-- The orders' volume counts are their totals kept by triggers (tbSaidaResumo, db/schema/150);
-- the extra volumes' checking starts are the kept checking rows marked as never processed
-- (tbSaidaResumoConferencia, one per history row of status 5).
with Periodo as not materialized (
  select Inicio, Fim from PeriodoMes(cast(:pMes as integer), cast(:pAno as integer))
), PorDia as (
  select cast(Res.dtSaida as date) as Data, count(*) as Pedido,
         count(case when Res.cdSaidaStatus = 5 then 1 end) as TotProduzido,
         count(case when Res.cdSaidaStatus = 6 then 1 end) as TotCancelado,
         sum(Res.qtVolumes) as Demanda, sum(Res.qtVolumesCancelados) as Cancelados
  from Periodo Per
  join tbSaidaResumo Res on Res.dtSaida >= Per.Inicio and Res.dtSaida < Per.Fim
  group by cast(Res.dtSaida as date)
), Extra as (
  select cast(Cnf.DataHoraInicio as date) as Data, count(*) as VolExtra
  from Periodo Per
  join tbSaidaResumoConferencia Cnf on Cnf.DataHoraInicio >= Per.Inicio and Cnf.DataHoraInicio < Per.Fim
  where Cnf.SemProcessamento and Cnf.DataHoraInicio is not null
  group by cast(Cnf.DataHoraInicio as date)
)
select cast(extract(day from Dia.Data) as integer) as "Dia", cast(Dia.Pedido as integer) as "Pedido",
       cast(Dia.TotProduzido as integer) as "PedidoProd", cast(Dia.TotCancelado as integer) as "PedidoCanc",
       cast(Dia.Demanda as integer) as "Demanda", cast(Dia.Cancelados as integer) as "Cancelados",
       cast(coalesce(Ext.VolExtra, 0) as integer) as "VolExtra"
from PorDia Dia
left join Extra Ext on Ext.Data = Dia.Data
order by Dia.Data
