select date_trunc('day', crg.dtExpedicao) as "dtExpedicao", rot.cdRota as "cdRota", rot.nmRota as "nmRota",
       cli.cdCliente as "cdCliente", cli.nmCliente as "nmCliente",
       count(distinct sai.cdSaida) as "qtSaidas", count(distinct vol.cdVolume) as "qtVolumes",
       sum(vpr.qtAtendida) as "qtUnidades"
from tbCarga crg
join tbRota rot on rot.cdRota = crg.cdRota
join tbSaida sai on sai.cdCarga = crg.cdCarga and sai.cdSaidaStatus <> 6
join tbCliente cli on cli.cdCliente = sai.cdCliente
join tbSaidaVolume vol on vol.cdSaida = sai.cdSaida and vol.cdVolumeStatus <> 11
join tbSaidaVolumeProduto vpr on vpr.cdVolume = vol.cdVolume
where crg.dtExpedicao between cast(:pDataInicial as timestamp) and cast(:pDataFinal as timestamp)
group by date_trunc('day', crg.dtExpedicao), rot.cdRota, rot.nmRota, cli.cdCliente, cli.nmCliente
