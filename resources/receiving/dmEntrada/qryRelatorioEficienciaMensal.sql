with Periodo as (
  select cast(:pData as timestamp) as Inicio, cast(:pData as timestamp) + interval '1 year' - interval '1 second' as Fim
), Dias as (
  select generate_series(P.Inicio::date, P.Fim::date, interval '1 day')::date as Dia from Periodo P
), Metas as (
  select cast(round(cast(replace(M.vlParametro, ',', '.') as numeric)) as integer) as vlMeta,
         cast(round(cast(replace(A.vlParametro, ',', '.') as numeric)) as integer) as vlAceitavel
  from tbParametro M, tbParametro A
  where M.nmParametro = 'entIndicadoresEficienciaMeta' and A.nmParametro = 'entIndicadoresEficienciaAceitavel'
), Notas as (
  select E.cdEntrada, E.dtEntrada::date as dtEntrada, E.dtConferencia::date as dtConferencia,
         sum(EP.qtNotaFiscal) as qtRecebida, sum(EP.qtNotaFiscal) as qtConferida,
         sum(case when coalesce(P.Embalagem, 0) = 0 then 0 else EP.qtNotaFiscal / P.Embalagem end) as QtCaixa
  from tbEntrada E
  join tbEntradaProduto EP on EP.cdEntrada = E.cdEntrada
  join vwProduto P on P.cdProduto = EP.cdProduto
  cross join Periodo Pe
  where E.dtEntrada between Pe.Inicio and Pe.Fim or E.dtConferencia between Pe.Inicio and Pe.Fim
  group by E.cdEntrada, E.dtEntrada::date, E.dtConferencia::date
), Pares as (
  select D.Dia, N.* from Dias D join Notas N on N.dtEntrada = D.Dia
  union all
  select D.Dia, N.* from Dias D join Notas N on N.dtConferencia = D.Dia and N.dtConferencia <> N.dtEntrada
), PorDia as (
  select date_trunc('month', D.Dia) as Mes,
         coalesce(sum(P.qtRecebida), 0) as qtUnidades,
         coalesce(sum(case when P.dtConferencia = D.Dia then P.qtConferida else 0 end), 0) as qtUnidadesConferidas
  from Dias D left join Pares P on P.Dia = D.Dia
  group by date_trunc('month', D.Dia)
)
select extract(month from D.Mes)::integer as "Data", M.vlMeta as "vlMeta", M.vlAceitavel as "vlAceitavel",
       D.qtUnidades as "qtUnidades", D.qtUnidadesConferidas as "qtUnidadesConferidas"
from PorDia D cross join Metas M
order by D.Mes
