-- Checking progress of a day's orders per route: per client its orders (complete when no
-- volume is pending), then per route its clients (complete when none of their orders is
-- pending), orders, volumes and units (ConferenciaSaida, db/schema/131).
with Clientes as (
  select S.cdCliente, count(*) as qtSaidas, count(*) filter (where S.qtPendentes = 0) as qtSaidasConferidas,
         sum(S.qtPendentes) as qtPendentes, sum(S.qtVolumes) as qtVolumes,
         sum(S.qtVolumesConferidos) as qtVolumesConferidos, sum(S.qtUnidades) as qtUnidades,
         sum(S.qtUnidadesConferidas) as qtUnidadesConferidas
  from ConferenciaSaida(:pDtSaida, :pCdEnderecoSetor, null, null) S
  group by S.cdCliente
)
select Cli.cdRota as "cdRota", Rt.nmRota as "nmRota", count(*) as "qtClientes",
       count(*) filter (where C.qtPendentes = 0) as "qtClientesConferidos",
       sum(C.qtSaidas) as "qtSaidas", sum(C.qtSaidasConferidas) as "qtSaidasConferidas",
       sum(C.qtVolumes) as "qtVolumes", sum(C.qtVolumesConferidos) as "qtVolumesConferidos",
       sum(C.qtUnidades) as "qtUnidades", sum(C.qtUnidadesConferidas) as "qtUnidadesConferidas"
from Clientes C
join tbCliente Cli on Cli.cdCliente = C.cdCliente
left join tbRota Rt on Rt.cdRota = Cli.cdRota
group by Cli.cdRota, Rt.nmRota
order by Cli.cdRota
