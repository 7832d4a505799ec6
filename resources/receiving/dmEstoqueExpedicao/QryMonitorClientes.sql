-- The monitor's orders (SaidasMonitor: period, client, load and route range).
-- One row per client of the filtered orders that have volumes; quantities in units.
with Saidas as (
  select cdSaida, cdCliente
  from SaidasMonitor(:pDtSaidaIni, :pDtSaidaFin, :pCdCliente, :pCdCargaIni, :pCdCargaFin, :pCdRotaIni, :pCdRotaFin)
)
select Cli.cdCliente as "CdCliente", Cli.nmCliente as "NmCliente", Rt.nmRota as "NmRota",
       count(distinct S.cdSaida) as "TotPed",
       sum(Vp.qtSolicitada) as "QtSolicitada", sum(Vp.qtAtendida) as "QtAtendida",
       sum(Vp.qtSolicitada) - sum(Vp.qtAtendida) as "Corte",
       coalesce(count(distinct Vlm.cdVolume), 0) as "Volumes"
from Saidas S
join tbCliente Cli on Cli.cdCliente = S.cdCliente
join tbSaidaVolume Vlm on Vlm.cdSaida = S.cdSaida
join tbSaidaVolumeProduto Vp on Vp.cdVolume = Vlm.cdVolume
left join tbRota Rt on Rt.cdRota = Cli.cdRota
group by Cli.cdCliente, Cli.nmCliente, Rt.nmRota
order by Cli.nmCliente, Cli.cdCliente
