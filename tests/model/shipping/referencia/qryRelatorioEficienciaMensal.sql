with Periodo as (
  select cast(:pData as timestamp) as Inicio, cast(:pData as timestamp) + interval '1 year' - interval '1 second' as Fim
), Metas as (
  select * from EficienciaEntradaMetas()
), PorDia as (
  select date_trunc('month', E.Dia) as Mes,
         sum(E.qtUnidades)::bigint as qtUnidades,
         sum(E.qtUnidadesConferidas)::bigint as qtUnidadesConferidas
  from Periodo Pe cross join lateral EficienciaEntradaPorDiaReferencia(Pe.Inicio, Pe.Fim) E
  group by date_trunc('month', E.Dia)
)
select extract(month from D.Mes)::integer as "Data", M.vlMeta as "vlMeta", M.vlAceitavel as "vlAceitavel",
       D.qtUnidades as "qtUnidades", D.qtUnidadesConferidas as "qtUnidadesConferidas"
from PorDia D cross join Metas M
order by D.Mes
