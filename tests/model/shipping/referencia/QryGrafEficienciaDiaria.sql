with Periodo as (
  select cast(:pData as timestamp) as Inicio, least(cast(:pData as timestamp) + interval '1 month' - interval '1 second', getdate()) as Fim
), Metas as (
  select * from EficienciaEntradaMetas()
), PorDia as (
  select E.* from Periodo Pe cross join lateral EficienciaEntradaPorDiaReferencia(Pe.Inicio, Pe.Fim) E
)
select to_char(D.Dia, 'DD/MM') as "Label", M.vlMeta::text as "VlMeta", M.vlAceitavel::text as "VlAceitavel",
       D.QtNotas::text as "QtNotas", D.QtNotasConferidas::text as "QtNotasConf", D.qtUnidades::text as "QtUnid",
       D.qtUnidadesConferidas::text as "QtUnidConf",
       case when D.qtUnidades = 0 then '0.00'
            else round(D.qtUnidadesConferidas * 100.0 / D.qtUnidades, 2)::numeric(12, 2)::text end as "Eficiencia"
from PorDia D cross join Metas M
order by D.Dia
