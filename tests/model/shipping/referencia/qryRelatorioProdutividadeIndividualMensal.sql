with Periodo as (
  select cast(:pData as timestamp) as Inicio, cast(:pData as timestamp) + interval '1 year' - interval '1 second' as Fim
), Linhas as (
  select cdEntrada, cdUsuario, qtEntrada as qt from tbEntradaLote
  union all
  select cdEntrada, cdUsuario, qtSegregada from tbEntradaSegregado
  union all
  select cdEntrada, cdUsuario, qtDevolvida from tbEntradaDevolucao
), Conferido as (
  select extract(month from E.dtConferencia)::integer as Data, sum(X.qt) as qt
  from Linhas X
  join tbEntrada E on E.cdEntrada = X.cdEntrada
  cross join Periodo P
  where X.cdUsuario = :pCdUsuario and E.dtConferencia between P.Inicio and P.Fim
  group by extract(month from E.dtConferencia)
)
select extract(month from D)::integer as "Data", coalesce(C.qt, 0)::integer as "qtConferida"
from Periodo P
cross join generate_series(P.Inicio, P.Fim, interval '1 month') D
left join Conferido C on C.Data = extract(month from D)::integer
order by D
