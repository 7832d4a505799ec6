-- Receiving efficiency per pair of days: the invoices' totals (tbEntradaResumo, 110) added up
-- per day of entry and day of checking, so that the efficiency of a month or a year
-- (EficienciaEntradaPorDia: the receiving wall panel, its charts and the efficiency reports)
-- reads a few rows per pair of days instead of every invoice of the period (about 440,000 a
-- year on a large warehouse).
--
-- Every change of an invoice's totals row (its lines, its packages, its days; 110 keeps them
-- there) appends what it changed as a row of differences: the old row leaves its pair, the new
-- one joins its own. Nothing is read but the statement's own transition tables, and no row is
-- updated, so two sessions never wait for each other here (every open invoice of a day would
-- otherwise count in one row that every confirmation of that day must lock). A pair's rows are
-- summed when read; the writer of a pair that has gathered more than a few rows folds the
-- committed ones nobody else is folding into one (skipping rows locked by another folder).
--   QtNotas     invoices with product lines; qtUnidades, QtCaixa their units and whole packages
create table tbEntradaResumoDia (
  dtEntrada     date   not null,
  dtConferencia date,
  QtNotas       bigint not null default 0,
  qtUnidades    bigint not null default 0,
  QtCaixa       bigint not null default 0
);
create index ixEntradaResumoDiaEntrada on tbEntradaResumoDia (dtEntrada, dtConferencia)
  include (QtNotas, qtUnidades, QtCaixa);
create index ixEntradaResumoDiaConferencia on tbEntradaResumoDia (dtConferencia)
  include (dtEntrada, QtNotas, qtUnidades, QtCaixa);

-- Appends the invoices' totals rows that came (pNovas) less those that went (pAntigas) per pair
-- of days, then folds the pairs touched that hold more than four rows.
create or replace function EntradaResumoDiaSomar(pNovas tbEntradaResumo[], pAntigas tbEntradaResumo[])
returns void
  language plpgsql
  set plan_cache_mode = force_generic_plan
  as $$
declare
  vEntradas date[];
  vConferencias date[];
begin
  with Pares as (
    insert into tbEntradaResumoDia (dtEntrada, dtConferencia, QtNotas, qtUnidades, QtCaixa)
    select L.dtEntrada, L.dtConferencia, sum(L.s), sum(L.s * L.qtNotaFiscal), sum(L.s * L.QtCaixa)
    from (select N.dtEntrada, N.dtConferencia, N.qtNotaFiscal, N.QtCaixa, 1 as s from unnest(pNovas) N
          union all
          select O.dtEntrada, O.dtConferencia, O.qtNotaFiscal, O.QtCaixa, -1 from unnest(pAntigas) O) L
    group by L.dtEntrada, L.dtConferencia
    having sum(L.s) <> 0 or sum(L.s * L.qtNotaFiscal) <> 0 or sum(L.s * L.QtCaixa) <> 0
    returning dtEntrada, dtConferencia
  )
  select array_agg(P.dtEntrada), array_agg(P.dtConferencia) into vEntradas, vConferencias
  from Pares P
  where (select count(*) from tbEntradaResumoDia D
         where D.dtEntrada = P.dtEntrada and D.dtConferencia is not distinct from P.dtConferencia) >= 4;
  if vEntradas is not null then
    perform EntradaResumoDiaDobrar(vEntradas, vConferencias);
  end if;
end
$$;

-- Folds the rows of some pairs of days into one row per pair (ResumoDobrar, 064).
create or replace function EntradaResumoDiaDobrar(pEntradas date[], pConferencias date[]) returns void
  language sql
  as $$
    select ResumoDobrar('tbEntradaResumoDia', array['dtentrada', 'dtconferencia'], array['qtnotas', 'qtunidades', 'qtcaixa'],
                        array(select D.ctid
                              from tbEntradaResumoDia D
                              join unnest(pEntradas, pConferencias) P (dtEntrada, dtConferencia)
                                on D.dtEntrada = P.dtEntrada and D.dtConferencia is not distinct from P.dtConferencia));
  $$;

create trigger trEntradaResumoDiaInclusao after insert on tbEntradaResumo
  referencing new table as Novas for each statement execute function trResumoLinhas('EntradaResumoDiaSomar');
create trigger trEntradaResumoDiaAlteracao after update on tbEntradaResumo
  referencing old table as Antigas new table as Novas for each statement execute function trResumoLinhas('EntradaResumoDiaSomar');
create trigger trEntradaResumoDiaExclusao after delete on tbEntradaResumo
  referencing old table as Antigas for each statement execute function trResumoLinhas('EntradaResumoDiaSomar');

-- Every pair again, one row each, from the invoices' totals. The table is locked first against
-- every writer (share row exclusive: readers go on): a writer in progress, folding or appending,
-- has committed before the recount reads, and one that comes after appends only once the recount
-- has committed, what it changed and the recount could not see. Without it, a fold of a pair
-- committed while the recount ran stayed beside the recount's row of that pair: twice the pair.
create or replace function EntradaResumoDiaRecalcular() returns void
  language sql
  as $$
    lock table tbEntradaResumoDia in share row exclusive mode;
    delete from tbEntradaResumoDia;
    insert into tbEntradaResumoDia (dtEntrada, dtConferencia, QtNotas, qtUnidades, QtCaixa)
    select R.dtEntrada, R.dtConferencia, count(*), sum(R.qtNotaFiscal), sum(R.QtCaixa)
    from tbEntradaResumo R
    group by R.dtEntrada, R.dtConferencia
    order by R.dtEntrada, R.dtConferencia;
  $$;

create trigger trEntradaResumoDiaTruncar after truncate on tbEntradaResumo
  for each statement execute function trResumoRecontar('EntradaResumoDiaRecalcular');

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
    -- (a pair's rows are differences: summed below, never filtered one by one)
    select R.dtEntrada, R.dtConferencia, R.QtNotas, R.qtUnidades, R.QtCaixa
    from tbEntradaResumoDia R
    where R.dtEntrada > pInicio::date and R.dtEntrada < pFim::date
    union all
    select R.dtEntrada, R.dtConferencia, R.QtNotas, R.qtUnidades, R.QtCaixa
    from tbEntradaResumoDia R
    where R.dtConferencia > pInicio::date and R.dtConferencia < pFim::date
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
    -- (one lookup by key per invoice of those days: a few thousand, against a scan of every
    -- invoice's totals the planner may otherwise prefer)
    cross join lateral (select T.qtNotaFiscal, T.QtCaixa from tbEntradaResumo T where T.cdEntrada = E.cdEntrada offset 0) T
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
