-- Orders and volumes per day of a month (order date dtSaida): orders, orders finished (status 5)
-- and cancelled (status 6), volumes, volumes cancelled (status 11), and the extra volumes: those
-- that reached checking (status 5) that day, of any order, without ever having been processed
-- or printed (no history row with status 1 or 2). A month outside 1 to 12 gives no rows.
with Periodo as not materialized (
  select Inicio, Fim from PeriodoMes(cast(:pMes as integer), cast(:pAno as integer))
), Saidas as not materialized (
  select Sai.cdSaida, cast(Sai.dtSaida as date) as Data, Sai.cdSaidaStatus
  from Periodo Per
  join tbSaida Sai on Sai.dtSaida >= Per.Inicio and Sai.dtSaida < Per.Fim
), SubTotal as (
  select Data, count(case when cdSaidaStatus = 5 then 1 end) as TotProduzido,
         count(case when cdSaidaStatus = 6 then 1 end) as TotCancelado
  from Saidas
  where cdSaidaStatus in (5, 6)
  group by Data
), PorDia as (
  select Sai.Data, count(distinct Sai.cdSaida) as Pedido, count(Vlm.cdVolume) as Demanda,
         count(case when Vlm.cdVolumeStatus = 11 then 1 end) as Cancelados
  from Saidas Sai
  left join tbSaidaVolume Vlm on Vlm.cdSaida = Sai.cdSaida
  group by Sai.Data
), Extra as (
  select cast(His.DataHora as date) as Data, count(*) as VolExtra
  from Periodo Per
  join tbSaidaVolumeHistorico His on His.DataHora >= Per.Inicio and His.DataHora < Per.Fim
  where His.cdVolumeStatus = 5
    and not exists (select 1 from tbSaidaVolumeHistorico Ant
                    where Ant.cdVolume = His.cdVolume and Ant.cdVolumeStatus in (1, 2))
  group by cast(His.DataHora as date)
)
select cast(extract(day from Dia.Data) as integer) as "Dia", cast(Dia.Pedido as integer) as "Pedido",
       cast(coalesce(Sub.TotProduzido, 0) as integer) as "PedidoProd",
       cast(coalesce(Sub.TotCancelado, 0) as integer) as "PedidoCanc",
       cast(Dia.Demanda as integer) as "Demanda", cast(Dia.Cancelados as integer) as "Cancelados",
       cast(coalesce(Ext.VolExtra, 0) as integer) as "VolExtra"
from PorDia Dia
left join SubTotal Sub on Sub.Data = Dia.Data
left join Extra Ext on Ext.Data = Dia.Data
order by Dia.Data
