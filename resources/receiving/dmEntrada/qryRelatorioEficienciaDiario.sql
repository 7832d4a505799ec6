with Periodo as (
  select cast(:pData as timestamp) as Inicio, cast(:pData as timestamp) + interval '1 month' - interval '1 second' as Fim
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
  select D.Dia,
         coalesce(sum(P.qtRecebida), 0) as qtUnidades,
         coalesce(sum(case when P.dtConferencia = D.Dia then P.qtConferida else 0 end), 0) as qtUnidadesConferidas,
         count(P.cdEntrada) as QtNotas,
         count(case when P.dtConferencia <= D.Dia then P.cdEntrada end) as QtNotasConferidas,
         coalesce(sum(P.QtCaixa), 0) as QtCaixa,
         coalesce(sum(case when P.dtConferencia <= D.Dia then P.QtCaixa else 0 end), 0) as QtCaixaConferidas
  from Dias D left join Pares P on P.Dia = D.Dia
  group by D.Dia
)
select extract(day from D.Dia)::integer as "Data", M.vlMeta as "vlMeta", M.vlAceitavel as "vlAceitavel",
       D.qtUnidadesConferidas as "qtUnidadesConferidas", D.qtUnidades as "qtUnidades", D.QtNotas as "QtNotas",
       D.QtNotasConferidas as "QtNotasConferidas", D.QtCaixa as "QtCaixa", D.QtCaixaConferidas as "QtCaixaConferidas"
from PorDia D cross join Metas M
order by D.Dia
