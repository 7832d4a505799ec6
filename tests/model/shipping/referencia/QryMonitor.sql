-- The monitor's orders (SaidasMonitor: period, client, load and route range).
-- Order totals per status class (0 = statuses below 4; 4, 5, 6 as they are) and, as status
-- 99, the units served on the finished orders (status 5).
with Saidas as (
  select cdSaida, cdSaidaStatus
  from SaidasMonitor(:pDtSaidaIni, :pDtSaidaFin, :pCdCliente, :pCdCargaIni, :pCdCargaFin, :pCdRotaIni, :pCdRotaFin)
), Demanda as (
  select case when cdSaidaStatus < 4 then 0
              when cdSaidaStatus in (4, 5, 6) then cdSaidaStatus end as Status,
         count(cdSaida) as TotSaida
  from Saidas
  group by cdSaidaStatus
), Sku as (
  select coalesce(sum(Vp.qtAtendida), 0) as QtAtendida
  from Saidas S
  join tbSaidaVolume Vlm on Vlm.cdSaida = S.cdSaida
  join tbSaidaVolumeProduto Vp on Vp.cdVolume = Vlm.cdVolume
  where S.cdSaidaStatus = 5
)
select Status as "Status", cast(sum(TotSaida) as bigint) as "Total" from Demanda group by Status
union
select 99, cast(QtAtendida as bigint) from Sku
order by 1
