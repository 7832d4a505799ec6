-- Receiving efficiency per pair of days: the invoices' totals (tbEntradaResumo, 110) added up
-- per day of entry and day of checking, so that the efficiency of a month or a year
-- (EficienciaEntradaPorDia: the receiving wall panel, its charts and the efficiency reports)
-- reads a row per pair of days instead of every invoice of the period (about 440,000 a year
-- on a large warehouse). Kept exact by statement triggers on tbEntradaResumo (an invoice's
-- totals coming, changing or going) and on tbEntrada (an invoice given another day of entry or
-- of checking moves its totals); an invoice being deleted takes its totals out before its lines
-- go (the statement triggers of the lines deleted in cascade run only after the invoice's own,
-- and they find the invoice gone); a truncation recounts. A pair whose invoices are all gone
-- keeps a row with 0 invoices, read as absent.
--   QtNotas     invoices with product lines; qtUnidades, QtCaixa their units and whole packages
create table tbEntradaResumoDia (
  dtEntrada     date   not null,
  dtConferencia date,
  QtNotas       bigint not null default 0,
  qtUnidades    bigint not null default 0,
  QtCaixa       bigint not null default 0,
  constraint uqEntradaResumoDia unique nulls not distinct (dtEntrada, dtConferencia)
);
create index ixEntradaResumoDiaConferencia on tbEntradaResumoDia (dtConferencia);

-- Adds invoices' totals (invoice, notes, units, packages, position by position; notes 1 or -1)
-- to the pairs of days of the invoices as a statement run now sees them; invoices no longer
-- there are skipped. Rows are written in key order, so sessions lock them in one order.
create or replace function EntradaResumoDiaSomar(pEntradas integer[], pNotas integer[], pUnidades bigint[],
                                                 pCaixas bigint[]) returns void
  language sql
  as $$
    insert into tbEntradaResumoDia as R (dtEntrada, dtConferencia, QtNotas, qtUnidades, QtCaixa)
    select cast(E.dtEntrada as date), cast(E.dtConferencia as date), sum(L.n), sum(L.qt), sum(L.cx)
    from unnest(pEntradas, pNotas, pUnidades, pCaixas) L (cdEntrada, n, qt, cx)
    join tbEntrada E on E.cdEntrada = L.cdEntrada
    group by 1, 2
    having sum(L.n) <> 0 or sum(L.qt) <> 0 or sum(L.cx) <> 0
    order by 1, 2 nulls first
    on conflict (dtEntrada, dtConferencia) do update
      set QtNotas = R.QtNotas + excluded.QtNotas, qtUnidades = R.qtUnidades + excluded.qtUnidades,
          QtCaixa = R.QtCaixa + excluded.QtCaixa
  $$;

create or replace function trEntradaResumoDia() returns trigger
  language plpgsql
  as $$
begin
  if TG_OP = 'INSERT' then
    perform EntradaResumoDiaSomar(array_agg(cdEntrada), array_agg(1), array_agg(qtNotaFiscal), array_agg(QtCaixa))
    from Novas having count(*) > 0;
  elsif TG_OP = 'DELETE' then
    perform EntradaResumoDiaSomar(array_agg(cdEntrada), array_agg(-1), array_agg(-qtNotaFiscal), array_agg(-QtCaixa))
    from Antigas having count(*) > 0;
  else
    perform EntradaResumoDiaSomar(array_agg(cdEntrada), array_agg(n), array_agg(qt), array_agg(cx))
    from (select cdEntrada, 1 as n, qtNotaFiscal as qt, QtCaixa as cx from Novas
          union all
          select cdEntrada, -1, -qtNotaFiscal, -QtCaixa from Antigas) L
    having count(*) > 0;
  end if;
  return null;
end
$$;

create trigger trEntradaResumoDiaInclusao after insert on tbEntradaResumo
  referencing new table as Novas for each statement execute function trEntradaResumoDia();
create trigger trEntradaResumoDiaAlteracao after update on tbEntradaResumo
  referencing old table as Antigas new table as Novas for each statement execute function trEntradaResumoDia();
create trigger trEntradaResumoDiaExclusao after delete on tbEntradaResumo
  referencing old table as Antigas for each statement execute function trEntradaResumoDia();

-- An invoice given another day of entry or of checking: its totals leave the old pair and join
-- the new one.
create or replace function trEntradaResumoDiaDatas() returns trigger
  language plpgsql
  as $$
begin
  insert into tbEntradaResumoDia as R (dtEntrada, dtConferencia, QtNotas, qtUnidades, QtCaixa)
  select P.dtEntrada, P.dtConferencia, sum(P.s), sum(P.s * T.qtNotaFiscal), sum(P.s * T.QtCaixa)
  from Novas N
  join Antigas O on O.cdEntrada = N.cdEntrada
  join tbEntradaResumo T on T.cdEntrada = N.cdEntrada
  cross join lateral (values (cast(O.dtEntrada as date), cast(O.dtConferencia as date), -1),
                             (cast(N.dtEntrada as date), cast(N.dtConferencia as date), 1))
                       P (dtEntrada, dtConferencia, s)
  where (cast(O.dtEntrada as date), cast(O.dtConferencia as date))
        is distinct from (cast(N.dtEntrada as date), cast(N.dtConferencia as date))
  group by P.dtEntrada, P.dtConferencia
  order by P.dtEntrada, P.dtConferencia nulls first
  on conflict (dtEntrada, dtConferencia) do update
    set QtNotas = R.QtNotas + excluded.QtNotas, qtUnidades = R.qtUnidades + excluded.qtUnidades,
        QtCaixa = R.QtCaixa + excluded.QtCaixa;
  return null;
end
$$;

create trigger trEntradaResumoDiaDatas after update on tbEntrada
  referencing old table as Antigas new table as Novas for each statement execute function trEntradaResumoDiaDatas();

create or replace function trEntradaResumoDiaExclusaoNota() returns trigger
  language plpgsql
  as $$
begin
  perform EntradaResumoDiaSomar(array[old.cdEntrada], array[-1], array[-T.qtNotaFiscal], array[-T.QtCaixa])
  from tbEntradaResumo T
  where T.cdEntrada = old.cdEntrada;
  return old;
end
$$;

create trigger trEntradaResumoDiaExclusaoNota before delete on tbEntrada
  for each row execute function trEntradaResumoDiaExclusaoNota();

-- Every pair again from the invoices' totals.
create or replace function EntradaResumoDiaRecalcular() returns void
  language sql
  as $$
    delete from tbEntradaResumoDia;
    insert into tbEntradaResumoDia (dtEntrada, dtConferencia, QtNotas, qtUnidades, QtCaixa)
    select cast(E.dtEntrada as date), cast(E.dtConferencia as date), count(*), sum(R.qtNotaFiscal), sum(R.QtCaixa)
    from tbEntrada E
    join tbEntradaResumo R on R.cdEntrada = E.cdEntrada
    group by 1, 2
    order by 1, 2;
  $$;

create or replace function trEntradaResumoDiaTruncar() returns trigger
  language plpgsql
  as $$
begin
  perform EntradaResumoDiaRecalcular();
  return null;
end
$$;

create trigger trEntradaResumoDiaTruncar after truncate on tbEntrada
  for each statement execute function trEntradaResumoDiaTruncar();
create trigger trEntradaResumoDiaTruncar after truncate on tbEntradaResumo
  for each statement execute function trEntradaResumoDiaTruncar();

-- Invoices already in the database.
select EntradaResumoDiaRecalcular();

-- Receiving efficiency per day of a period, shared by the efficiency reports and their charts
-- (as in 110; see there what counts). An invoice belongs to the period when it arrived or was
-- checked within it (the moments, both ends included). The pairs of days with a day strictly
-- inside the period's first and last days belong to it whole, and are read from the kept
-- totals; the invoices of the pairs touching only the first or last day (where the moment
-- decides) are read one by one.
create or replace function EficienciaEntradaPorDia(pInicio timestamp, pFim timestamp)
returns table (Dia date, qtUnidades bigint, qtUnidadesConferidas bigint, QtNotas bigint,
               QtNotasConferidas bigint, QtCaixa bigint, QtCaixaConferidas bigint)
language sql stable
as $$
  with Dias as (
    select generate_series(pInicio::date, pFim::date, interval '1 day')::date as Dia
  ), Inteiros as (
    select R.dtEntrada, R.dtConferencia, R.QtNotas, R.qtUnidades, R.QtCaixa
    from tbEntradaResumoDia R
    where R.dtEntrada > pInicio::date and R.dtEntrada < pFim::date and R.QtNotas <> 0
    union all
    select R.dtEntrada, R.dtConferencia, R.QtNotas, R.qtUnidades, R.QtCaixa
    from tbEntradaResumoDia R
    where R.dtConferencia > pInicio::date and R.dtConferencia < pFim::date and R.QtNotas <> 0
      and not (R.dtEntrada > pInicio::date and R.dtEntrada < pFim::date)
  ), Bordas as (
    -- the invoices of the period's first and last days whose pair is not whole inside it
    select E.dtEntrada::date as dtEntrada, E.dtConferencia::date as dtConferencia, count(*) as QtNotas,
           sum(T.qtNotaFiscal) as qtUnidades, sum(T.QtCaixa) as QtCaixa
    from (select E.cdEntrada from tbEntrada E
          where E.dtEntrada >= pInicio::date and E.dtEntrada < pInicio::date + 1
             or E.dtEntrada >= pFim::date and E.dtEntrada < pFim::date + 1
          union
          select E.cdEntrada from tbEntrada E
          where E.dtConferencia >= pInicio::date and E.dtConferencia < pInicio::date + 1
             or E.dtConferencia >= pFim::date and E.dtConferencia < pFim::date + 1) B
    join tbEntrada E on E.cdEntrada = B.cdEntrada
    join tbEntradaResumo T on T.cdEntrada = E.cdEntrada
    where (E.dtEntrada between pInicio and pFim or E.dtConferencia between pInicio and pFim)
      and not (E.dtEntrada::date > pInicio::date and E.dtEntrada::date < pFim::date)
      and not coalesce(E.dtConferencia::date > pInicio::date and E.dtConferencia::date < pFim::date, false)
    group by E.dtEntrada::date, E.dtConferencia::date
  ), Notas as (
    select dtEntrada, dtConferencia, sum(QtNotas) as QtNotas, sum(qtUnidades) as qtUnidades, sum(QtCaixa) as QtCaixa
    from (select * from Inteiros union all select * from Bordas) N
    group by dtEntrada, dtConferencia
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
