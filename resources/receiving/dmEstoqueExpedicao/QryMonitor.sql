-- The monitor's orders (SaidasMonitor: period, client, load and route range).
-- Order totals per status class (0 = statuses below 4; 4, 5, 6 as they are) and, as status
-- 99, the units served on the finished orders (status 5): the product lines' served units
-- their volumes' totals keep (tbSaidaVolumeResumo, db/schema/150), read by the range of the
-- finished orders' codes (codes grow with time) and narrowed to those orders.
with Saidas as (
  select cdSaida, cdSaidaStatus
  from SaidasMonitor(:pDtSaidaIni, :pDtSaidaFin, :pCdCliente, :pCdCargaIni, :pCdCargaFin, :pCdRotaIni, :pCdRotaFin)
), Demanda as (
  select case when cdSaidaStatus < 4 then 0
              when cdSaidaStatus in (4, 5, 6) then cdSaidaStatus end as Status,
         count(cdSaida) as TotSaida
  from Saidas
  group by cdSaidaStatus
), Finalizadas as materialized (
  select cdSaida from Saidas where cdSaidaStatus = 5
), Sku as (
  select coalesce(sum(Vlm.qtAtendida), 0) as QtAtendida
  from tbSaidaVolumeResumo Vlm
  where Vlm.cdSaida between (select min(cdSaida) from Finalizadas) and (select max(cdSaida) from Finalizadas)
    and Vlm.cdSaida in (select cdSaida from Finalizadas)
)
select Status as "Status", cast(sum(TotSaida) as bigint) as "Total" from Demanda group by Status
union
select 99, cast(QtAtendida as bigint) from Sku
order by 1
