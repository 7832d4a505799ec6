-- Checking progress of a day's orders per client of one route (ConferenciaSaida,
-- db/schema/131): orders complete when no volume is pending, volumes and units.
select S.cdCliente as "cdCliente", Cli.nmCliente as "nmCliente", count(*) as "qtSaidas",
       count(*) filter (where S.qtPendentes = 0) as "qtSaidasConferidas",
       sum(S.qtVolumes) as "qtVolumes", sum(S.qtVolumesConferidos) as "qtVolumesConferidos",
       sum(S.qtUnidades) as "qtUnidades", sum(S.qtUnidadesConferidas) as "qtUnidadesConferidas"
from ConferenciaSaida(:pDtSaida, :pCdEnderecoSetor, null, :pCdRota) S
join tbCliente Cli on Cli.cdCliente = S.cdCliente
group by S.cdCliente, Cli.nmCliente
order by Cli.nmCliente, S.cdCliente
