-- Checked units per month and product, for the receiving dashboards: the confirmed lines
-- (tbEntradaLote) of the invoices that finished checking (status 2), by the month of the
-- invoice's checking date (a NULL month for a finished invoice without that date) and the
-- product of the line's batch. Summing a year of lines on every opening reads millions of
-- rows; these rows hold the same sums, kept exact by the triggers below on every insert,
-- update and delete of lines, every change of an invoice's status, checking date or code, an
-- invoice's deletion (its lines go with it), a batch moved to another product and a
-- truncation. qtLinhas counts the lines behind a key: a key whose lines are all gone sums to 0
-- and is read as absent, so a month or a product shows exactly when the plain sum has a line
-- for it.
--
-- The rows are differences: every statement appends what it changed per month and product, and
-- updates no row, so two confirmations of the same month and product never wait for each other
-- here (a single row per month and product made every writer of it queue behind an open change
-- to any invoice of that month). A key's rows are summed when read; the writer of a key that
-- has gathered more than a few rows folds the committed ones nobody else is folding into one
-- (skipping rows locked by another folder).
create table tbEntradaResumoMes (
  dtMes     date,              -- first day of the checking month
  cdProduto bigint not null,
  qtEntrada bigint not null default 0,
  qtLinhas  bigint not null default 0
);
create index ixEntradaResumoMes on tbEntradaResumoMes (dtMes, cdProduto) include (qtEntrada, qtLinhas);

-- Adds the contribution of some lines (invoice, batch and units, position by position),
-- times pSinal (1 or -1), under their invoices and batches as a statement run now sees them:
-- one row per month and product, appended; then folds the keys touched that hold more than
-- four rows.
create or replace function EntradaResumoSomar(pSinal integer, pEntradas integer[], pLotes integer[],
                                              pQuantidades integer[]) returns void
  language plpgsql
  set plan_cache_mode = force_generic_plan
  as $$
declare
  vMeses    date[];
  vProdutos bigint[];
begin
  with Chaves as (
    insert into tbEntradaResumoMes (dtMes, cdProduto, qtEntrada, qtLinhas)
    select date_trunc('month', E.dtConferencia)::date, Lt.cdProduto, pSinal * sum(L.qtEntrada), pSinal * count(*)
    from unnest(pEntradas, pLotes, pQuantidades) as L(cdEntrada, cdLote, qtEntrada)
    join tbEntrada E on E.cdEntrada = L.cdEntrada
    join tbLote Lt on Lt.cdLote = L.cdLote
    where E.cdEntradaStatus = 2
    group by 1, 2
    returning dtMes, cdProduto
  )
  select array_agg(C.dtMes), array_agg(C.cdProduto) into vMeses, vProdutos
  from Chaves C
  where (select count(*) from tbEntradaResumoMes R
         where R.cdProduto = C.cdProduto and (R.dtMes = C.dtMes or R.dtMes is null and C.dtMes is null)) >= 4;
  if vMeses is not null then
    perform EntradaResumoMesDobrar(vMeses, vProdutos);
  end if;
end
$$;

-- Folds rows of a table of differences (pTabela) into one row per key: of the rows given
-- (pLinhas, their row addresses) only those this session can lock at once (another folder's are
-- left to it, so it never waits) go, and one row per key of them comes with their sums (none
-- for a key whose sums are all 0). pChave names the key's columns, pSomas the summed ones (as
-- the catalogue spells them). Any rows may be folded together: a key's sum stays as it was.
create or replace function ResumoDobrar(pTabela regclass, pChave text[], pSomas text[], pLinhas tid[]) returns void
  language plpgsql
  as $$
declare
  vChave text := (select string_agg(format('%I', C), ', ') from unnest(pChave) C);
  vSomas text := (select string_agg(format('%I', C), ', ') from unnest(pSomas) C);
  vSomados text := (select string_agg(format('sum(%I)', C), ', ') from unnest(pSomas) C);
  vAlgum text := (select string_agg(format('sum(%I) <> 0', C), ' or ') from unnest(pSomas) C);
begin
  execute format('with Alvo as (select ctid as Linha from %1$s where ctid = any ($1) for update skip locked), '
                 'Saiu as (delete from %1$s where ctid = any (array(select Linha from Alvo)) returning *) '
                 'insert into %1$s (%2$s, %3$s) select %2$s, %4$s from Saiu group by %2$s having %5$s',
                 pTabela, vChave, vSomas, vSomados, vAlgum)
    using pLinhas;
end
$$;

-- Folds the rows of some months and products into one row per key.
create or replace function EntradaResumoMesDobrar(pMeses date[], pProdutos bigint[]) returns void
  language sql
  as $$
    select ResumoDobrar('tbEntradaResumoMes', array['dtmes', 'cdproduto'], array['qtentrada', 'qtlinhas'],
                        array(select R.ctid
                              from tbEntradaResumoMes R
                              join unnest(pMeses, pProdutos) P (dtMes, cdProduto)
                                on R.cdProduto = P.cdProduto and R.dtMes is not distinct from P.dtMes));
  $$;

-- Every row again from the lines (after a truncation). The table is locked first against every
-- writer, as the recount per pair of days does (151): a writer's rows, folded or appended, are
-- either committed before the recount reads or appended after it commits.
create or replace function EntradaResumoRecalcular() returns void
  language sql
  as $$
    lock table tbEntradaResumoMes in share row exclusive mode;
    delete from tbEntradaResumoMes;
    select EntradaResumoSomar(1, array_agg(cdEntrada), array_agg(cdLote), array_agg(qtEntrada))
    from tbEntradaLote
    having count(*) > 0;
  $$;

-- The statement triggers of the receiving totals, written once. A statement on rows under kept
-- totals hands the rows it changed to the function named by the trigger's argument, as arrays
-- of the table's rows: those that came (an insert's, an update's new ones: transition table
-- Novas) and those that went (a delete's, an update's old ones: Antigas), NULL for the side its
-- event has none of. The function adds what they changed; nothing else is read here.
create or replace function trResumoLinhas() returns trigger
  language plpgsql
  as $$
declare
  vFuncao regproc := cast(TG_ARGV[0] as regproc);
  vNovas  text := format('array(select cast(N as %s) from Novas N)', TG_RELID::regclass);
  vAntigas text := format('array(select cast(O as %s) from Antigas O)', TG_RELID::regclass);
begin
  execute format('select %s(%s, %s)', vFuncao, case when TG_OP = 'DELETE' then 'null' else vNovas end,
                 case when TG_OP = 'INSERT' then 'null' else vAntigas end);
  return null;
end
$$;

-- A table under kept totals truncated: the totals again from what is left, by the recount
-- named by the trigger's argument.
create or replace function trResumoRecontar() returns trigger
  language plpgsql
  as $$
begin
  execute format('select %s()', cast(TG_ARGV[0] as regproc));
  return null;
end
$$;

-- Lines that came (pNovas) and went (pAntigas): the old ones leave and the new ones come, under
-- their invoices as they stand. Lines deleted with their invoice find it gone: the invoice's
-- own trigger took them out before it went. The invoices are locked (for share, in key order)
-- before their status and checking date are read: a change of them waits for this
-- transaction, or has committed and is seen. The batches' products are read without a lock: a
-- batch given to another product locks its lines first (see below).
create or replace function EntradaResumoLinhas(pNovas tbEntradaLote[], pAntigas tbEntradaLote[]) returns void
  language plpgsql
  set plan_cache_mode = force_generic_plan
  as $$
  begin
    perform 1 from tbEntrada E
    where E.cdEntrada in (select N.cdEntrada from unnest(pNovas) N union select O.cdEntrada from unnest(pAntigas) O)
    order by E.cdEntrada
    for share;
    perform EntradaResumoSomar(-1, array_agg(O.cdEntrada), array_agg(O.cdLote), array_agg(O.qtEntrada))
    from unnest(pAntigas) O having count(*) > 0;
    perform EntradaResumoSomar(1, array_agg(N.cdEntrada), array_agg(N.cdLote), array_agg(N.qtEntrada))
    from unnest(pNovas) N having count(*) > 0;
  end
  $$;

create trigger trEntradaLoteResumoIns after insert on tbEntradaLote
  referencing new table as Novas for each statement execute function trResumoLinhas('EntradaResumoLinhas');
create trigger trEntradaLoteResumoUpd after update on tbEntradaLote
  referencing old table as Antigas new table as Novas
  for each statement execute function trResumoLinhas('EntradaResumoLinhas');
create trigger trEntradaLoteResumoDel after delete on tbEntradaLote
  referencing old table as Antigas for each statement execute function trResumoLinhas('EntradaResumoLinhas');

-- All the lines of an invoice (pChave 'E') or of a batch ('L'): before the change they leave
-- under the old row, which the table still shows; after it they come back under the new one.
-- An invoice's lines are read once their batches are locked (for key share: a batch given to
-- another product waits for this transaction, or has committed and is seen). A batch given to
-- another product locks its row for update (a line being added holds a share of its key), then
-- its lines (a session changing one holds it), and only then reads them; the invoices' status
-- and checking dates are read without a lock (a change of them locks this batch first).
create or replace function trEntradaResumoTodas() returns trigger
  language plpgsql
  as $$
  declare
    vSinal integer := case when TG_WHEN = 'BEFORE' then -1 else 1 end;
    vLinha record := case when TG_WHEN = 'BEFORE' then old else new end;
  begin
    if TG_ARGV[0] = 'E' then
      perform 1 from tbLote Lt
      where Lt.cdLote in (select L.cdLote from tbEntradaLote L where L.cdEntrada = vLinha.cdEntrada)
      order by Lt.cdLote
      for key share;
      perform EntradaResumoSomar(vSinal, array_agg(cdEntrada), array_agg(cdLote), array_agg(qtEntrada))
      from tbEntradaLote where cdEntrada = vLinha.cdEntrada having count(*) > 0;
    else
      if TG_WHEN = 'BEFORE' then
        perform 1 from tbLote Lt where Lt.cdLote = old.cdLote for update;
        perform 1 from tbEntradaLote L where L.cdLote = old.cdLote for share;
      end if;
      perform EntradaResumoSomar(vSinal, array_agg(cdEntrada), array_agg(cdLote), array_agg(qtEntrada))
      from tbEntradaLote where cdLote = vLinha.cdLote having count(*) > 0;
    end if;
    return case when TG_OP = 'DELETE' then old else new end;
  end
  $$;

create trigger trEntradaResumoAntes before update of cdEntrada, cdEntradaStatus, dtConferencia on tbEntrada
  for each row
  when (old.cdEntrada is distinct from new.cdEntrada or old.cdEntradaStatus is distinct from new.cdEntradaStatus
        or old.dtConferencia is distinct from new.dtConferencia)
  execute function trEntradaResumoTodas('E');
create trigger trEntradaResumoDepois after update of cdEntrada, cdEntradaStatus, dtConferencia on tbEntrada
  for each row
  when (old.cdEntrada is distinct from new.cdEntrada or old.cdEntradaStatus is distinct from new.cdEntradaStatus
        or old.dtConferencia is distinct from new.dtConferencia)
  execute function trEntradaResumoTodas('E');
create trigger trEntradaResumoExclusao before delete on tbEntrada
  for each row execute function trEntradaResumoTodas('E');
create trigger trLoteEntradaResumoAntes before update of cdLote, cdProduto on tbLote
  for each row when (old.cdLote is distinct from new.cdLote or old.cdProduto is distinct from new.cdProduto)
  execute function trEntradaResumoTodas('L');
create trigger trLoteEntradaResumoDepois after update of cdLote, cdProduto on tbLote
  for each row when (old.cdLote is distinct from new.cdLote or old.cdProduto is distinct from new.cdProduto)
  execute function trEntradaResumoTodas('L');

create trigger trEntradaResumoTruncar after truncate on tbEntradaLote
  for each statement execute function trResumoRecontar('EntradaResumoRecalcular');
create trigger trEntradaResumoTruncar after truncate on tbEntrada
  for each statement execute function trResumoRecontar('EntradaResumoRecalcular');
create trigger trLoteEntradaResumoTruncar after truncate on tbLote
  for each statement execute function trResumoRecontar('EntradaResumoRecalcular');
