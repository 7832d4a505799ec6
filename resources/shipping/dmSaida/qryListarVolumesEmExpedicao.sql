-- Per order with volumes processed to in the dispatch area (1 to 7): its route (0 without),
-- client (hidden while saiExibirDadosCliente is 0), volumes, checked ones (6, 7) and those in
-- the dispatch area. No rows without that parameter.
select coalesce(Cli.cdRota, 0) as "cdRota",
       case when P.vlParametro = '0' then 'DADOS DO CLIENTE OCULTOS' else Cli.nmCliente end as "nmCliente",
       Sai.cdSaida as "cdSaida", Sai.dtSaida as "dtSaida", count(*) as "qtVolumes",
       count(*) filter (where V.cdVolumeStatus in (6, 7)) as "qtConferidos",
       count(*) filter (where V.cdVolumeStatus = 7) as "qtExpedicao"
from tbSaida Sai
join tbSaidaVolume V on V.cdSaida = Sai.cdSaida
join tbCliente Cli on Cli.cdCliente = Sai.cdCliente
join tbParametro P on lower(P.nmParametro) = lower('saiExibirDadosCliente')
where V.cdVolumeStatus between 1 and 7
group by Cli.cdRota, P.vlParametro, Cli.nmCliente, Sai.cdSaida, Sai.dtSaida
order by 1, Sai.cdSaida
