-- Receiving efficiency per day of a period, shared by the efficiency reports and their charts.
-- An invoice counts on the day it arrived and, when it was checked on another day, on that day
-- too; units count as checked on the day of the checking.
create or replace function EficienciaEntradaPorDia(pInicio timestamp, pFim timestamp)
returns table (Dia date, qtUnidades bigint, qtUnidadesConferidas bigint, QtNotas bigint,
               QtNotasConferidas bigint, QtCaixa bigint, QtCaixaConferidas bigint)
language sql stable
as $$
  with Dias as (
    select generate_series(pInicio::date, pFim::date, interval '1 day')::date as Dia
  ), Notas as (
    select E.cdEntrada, E.dtEntrada::date as dtEntrada, E.dtConferencia::date as dtConferencia,
           sum(EP.qtNotaFiscal) as qtRecebida, sum(EP.qtNotaFiscal) as qtConferida,
           sum(case when coalesce(P.Embalagem, 0) = 0 then 0 else EP.qtNotaFiscal / P.Embalagem end) as QtCaixa
    from tbEntrada E
    join tbEntradaProduto EP on EP.cdEntrada = E.cdEntrada
    join vwProduto P on P.cdProduto = EP.cdProduto
    where E.dtEntrada between pInicio and pFim or E.dtConferencia between pInicio and pFim
    group by E.cdEntrada, E.dtEntrada::date, E.dtConferencia::date
  ), Pares as (
    select D.Dia, N.* from Dias D join Notas N on N.dtEntrada = D.Dia
    union all
    select D.Dia, N.* from Dias D join Notas N on N.dtConferencia = D.Dia and N.dtConferencia <> N.dtEntrada
  )
  select D.Dia,
         coalesce(sum(P.qtRecebida), 0)::bigint,
         coalesce(sum(case when P.dtConferencia = D.Dia then P.qtConferida else 0 end), 0)::bigint,
         count(P.cdEntrada),
         count(case when P.dtConferencia <= D.Dia then P.cdEntrada end),
         coalesce(sum(P.QtCaixa), 0)::bigint,
         coalesce(sum(case when P.dtConferencia <= D.Dia then P.QtCaixa else 0 end), 0)::bigint
  from Dias D left join Pares P on P.Dia = D.Dia
  group by D.Dia
$$;

-- Goal and acceptable level of receiving efficiency, as whole percentages (a comma or a point
-- as decimal mark in the parameters).
create or replace function EficienciaEntradaMetas()
returns table (vlMeta integer, vlAceitavel integer)
language sql stable
as $$
  select cast(round(cast(replace(M.vlParametro, ',', '.') as numeric)) as integer),
         cast(round(cast(replace(A.vlParametro, ',', '.') as numeric)) as integer)
  from tbParametro M, tbParametro A
  where M.nmParametro = 'entIndicadoresEficienciaMeta' and A.nmParametro = 'entIndicadoresEficienciaAceitavel'
$$;
