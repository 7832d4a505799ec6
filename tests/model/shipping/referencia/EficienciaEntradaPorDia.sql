-- Receiving efficiency per day as it was summed from every invoice of the period before the
-- totals per pair of days were kept (the reference the tests compare the efficiency statements
-- with), under its own name.
create or replace function EficienciaEntradaPorDiaReferencia(pInicio timestamp, pFim timestamp)
returns table (Dia date, qtUnidades bigint, qtUnidadesConferidas bigint, QtNotas bigint,
               QtNotasConferidas bigint, QtCaixa bigint, QtCaixaConferidas bigint)
language sql stable
as $$
  with Dias as (
    select generate_series(pInicio::date, pFim::date, interval '1 day')::date as Dia
  ), Notas as (
    select E.dtEntrada::date as dtEntrada, E.dtConferencia::date as dtConferencia, count(*) as QtNotas,
           sum(R.qtNotaFiscal) as qtUnidades, sum(R.QtCaixa) as QtCaixa
    from tbEntrada E
    join tbEntradaResumo R on R.cdEntrada = E.cdEntrada
    where E.dtEntrada between pInicio and pFim or E.dtConferencia between pInicio and pFim
    group by E.dtEntrada::date, E.dtConferencia::date
  ), Pares as (
    select D.Dia, N.* from Dias D join Notas N on N.dtEntrada = D.Dia
    union all
    select D.Dia, N.* from Dias D join Notas N on N.dtConferencia = D.Dia and N.dtConferencia <> N.dtEntrada
  )
  select D.Dia,
         coalesce(sum(P.qtUnidades), 0)::bigint,
         coalesce(sum(case when P.dtConferencia = D.Dia then P.qtUnidades else 0 end), 0)::bigint,
         coalesce(sum(P.QtNotas), 0)::bigint,
         coalesce(sum(case when P.dtConferencia <= D.Dia then P.QtNotas else 0 end), 0)::bigint,
         coalesce(sum(P.QtCaixa), 0)::bigint,
         coalesce(sum(case when P.dtConferencia <= D.Dia then P.QtCaixa else 0 end), 0)::bigint
  from Dias D left join Pares P on P.Dia = D.Dia
  group by D.Dia
$$;
