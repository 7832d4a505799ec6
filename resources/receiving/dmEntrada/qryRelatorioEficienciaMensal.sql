-- The year of pData per month. The year's bounds go straight into the function, so the
-- statement is planned with their values: through a row of bounds the planner guessed at
-- them and read every invoice of the year to find those of its first and last days.
with Metas as (
  select * from EficienciaEntradaMetas()
), PorDia as (
  select date_trunc('month', E.Dia) as Mes,
         sum(E.qtUnidades)::bigint as qtUnidades,
         sum(E.qtUnidadesConferidas)::bigint as qtUnidadesConferidas
  from EficienciaEntradaPorDia(cast(:pData as timestamp),
                               cast(:pData as timestamp) + interval '1 year' - interval '1 second') E
  group by date_trunc('month', E.Dia)
)
select extract(month from D.Mes)::integer as "Data", M.vlMeta as "vlMeta", M.vlAceitavel as "vlAceitavel",
       D.qtUnidades as "qtUnidades", D.qtUnidadesConferidas as "qtUnidadesConferidas"
from PorDia D cross join Metas M
order by D.Mes
