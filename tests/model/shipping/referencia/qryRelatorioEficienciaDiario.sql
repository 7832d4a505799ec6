with Periodo as (
  select cast(:pData as timestamp) as Inicio, cast(:pData as timestamp) + interval '1 month' - interval '1 second' as Fim
), Metas as (
  select * from EficienciaEntradaMetas()
), PorDia as (
  select E.* from Periodo Pe cross join lateral EficienciaEntradaPorDiaReferencia(Pe.Inicio, Pe.Fim) E
)
select extract(day from D.Dia)::integer as "Data", M.vlMeta as "vlMeta", M.vlAceitavel as "vlAceitavel",
       D.qtUnidadesConferidas as "qtUnidadesConferidas", D.qtUnidades as "qtUnidades", D.QtNotas as "QtNotas",
       D.QtNotasConferidas as "QtNotasConferidas", D.QtCaixa as "QtCaixa", D.QtCaixaConferidas as "QtCaixaConferidas"
from PorDia D cross join Metas M
order by D.Dia
