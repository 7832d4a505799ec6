with Carga as materialized (
  -- the loads that left in the period, through their departure index
  select cdCarga, cdRota, date_trunc('day', dtExpedicao) as dtExpedicao
  from tbCarga
  where dtExpedicao between cast(:pDataInicial as timestamp) and cast(:pDataFinal as timestamp)
)
select crg.dtExpedicao as "dtExpedicao", rot.cdRota as "cdRota", rot.nmRota as "nmRota",
       cli.cdCliente as "cdCliente", cli.nmCliente as "nmCliente",
       count(*) as "qtSaidas", sum(vol.qtVolumes) as "qtVolumes", sum(vol.qtUnidades) as "qtUnidades"
from Carga crg
join tbRota rot on rot.cdRota = crg.cdRota
join tbSaida sai on sai.cdCarga = crg.cdCarga and sai.cdSaidaStatus <> 6
join tbCliente cli on cli.cdCliente = sai.cdCliente
-- one row per order: its live volumes with product lines and their served units
cross join lateral (
  select count(*) as qtVolumes, sum(lin.qtUnidades) as qtUnidades
  from tbSaidaVolume v
  cross join lateral (
    select count(*) as qtLinhas, sum(vpr.qtAtendida) as qtUnidades
    from tbSaidaVolumeProduto vpr
    where vpr.cdVolume = v.cdVolume
  ) lin
  where v.cdSaida = sai.cdSaida and v.cdVolumeStatus <> 11 and lin.qtLinhas > 0
) vol
where vol.qtVolumes > 0
group by crg.dtExpedicao, rot.cdRota, rot.nmRota, cli.cdCliente, cli.nmCliente
