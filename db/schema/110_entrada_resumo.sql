-- The totals of each invoice's product lines, kept by triggers, so that the receiving
-- efficiency of a month or a year reads one row per invoice instead of every product line.
--   qtLinhas       product lines of the invoice (the row goes when the last one goes)
--   qtNotaFiscal   units on the invoice
--   QtCaixa        whole packages: each line's units divided by its product's units per
--                  package (0 for a product without one)
--   dtEntrada, dtConferencia
--                  the invoice's days of entry and of checking, copied from tbEntrada: the
--                  totals per pair of days (151) follow the changes of this row alone, so a
--                  change of the invoice's days and a change of its lines meet on one row lock
-- Only the key is indexed: every other column changes, and the row is updated in place.
create table tbEntradaResumo (
  cdEntrada     integer not null primary key, -- (no reference: an invoice's lines go first)
  qtLinhas      integer not null,
  qtNotaFiscal  bigint  not null,
  QtCaixa       bigint  not null,
  dtEntrada     date    not null,
  dtConferencia date
) with (fillfactor = 90);

-- A line's packages, as the summary counts them.
create or replace function EntradaResumoCaixas(pQuantidade integer, pEmbalagem integer)
returns integer
language sql immutable
as $$
  select case when coalesce(pEmbalagem, 0) = 0 then 0 else pQuantidade / pEmbalagem end
$$;

-- Adds lines (invoice, product, units, position by position) times their signs (1 coming, -1
-- going) to their invoices' totals. Locks first, in the global order (the invoices, then their
-- totals, each by key), and only then reads the invoices' days and the products' packages: a
-- package saved meanwhile either waits for this transaction or is seen by it. Lines of an
-- invoice no longer there are skipped (its totals went with it). A total left without lines
-- goes.
create or replace function EntradaResumoNotasSomar(pEntradas integer[], pProdutos bigint[], pSinais integer[],
                                              pQuantidades integer[]) returns void
  language plpgsql
  set plan_cache_mode = force_generic_plan
  as $$
begin
  perform 1 from tbEntrada E where E.cdEntrada = any (pEntradas) order by E.cdEntrada for share;
  perform 1 from tbEntradaResumo R where R.cdEntrada = any (pEntradas) order by R.cdEntrada for update;

  insert into tbEntradaResumo as R (cdEntrada, qtLinhas, qtNotaFiscal, QtCaixa, dtEntrada, dtConferencia)
  select L.cdEntrada, sum(L.s), sum(L.s * L.qt), sum(L.s * EntradaResumoCaixas(L.qt, P.Embalagem)),
         cast(E.dtEntrada as date), cast(E.dtConferencia as date)
  from unnest(pEntradas, pProdutos, pSinais, pQuantidades) L (cdEntrada, cdProduto, s, qt)
  join tbEntrada E on E.cdEntrada = L.cdEntrada
  join tbProduto P on P.cdProduto = L.cdProduto
  group by L.cdEntrada, E.dtEntrada, E.dtConferencia
  having sum(L.s) <> 0 or sum(L.s * L.qt) <> 0 or sum(L.s * EntradaResumoCaixas(L.qt, P.Embalagem)) <> 0
  order by L.cdEntrada
  on conflict (cdEntrada) do update
    set qtLinhas = R.qtLinhas + excluded.qtLinhas,
        qtNotaFiscal = R.qtNotaFiscal + excluded.qtNotaFiscal,
        QtCaixa = R.QtCaixa + excluded.QtCaixa;

  delete from tbEntradaResumo R where R.cdEntrada = any (pEntradas) and R.qtLinhas <= 0;
end
$$;

-- The lines a statement on tbEntradaProduto took away (transition table Antigas) and added
-- (Novas); a change of columns the totals do not read adds nothing and locks nothing.
create or replace function trEntradaResumoLinhas()
returns trigger
language plpgsql
as $$
begin
  if TG_OP = 'INSERT' then
    perform EntradaResumoNotasSomar(array_agg(cdEntrada), array_agg(cdProduto), array_agg(1), array_agg(qtNotaFiscal))
    from Novas having count(*) > 0;
  elsif TG_OP = 'DELETE' then
    perform EntradaResumoNotasSomar(array_agg(cdEntrada), array_agg(cdProduto), array_agg(-1), array_agg(qtNotaFiscal))
    from Antigas having count(*) > 0;
  else
    perform EntradaResumoNotasSomar(array_agg(L.cdEntrada), array_agg(L.cdProduto), array_agg(L.s), array_agg(L.qt))
    from (select N.cdEntrada, N.cdProduto, 1 as s, N.qtNotaFiscal as qt
          from Novas N
          where not exists (select 1 from Antigas O where O.cdEntrada = N.cdEntrada and O.cdProduto = N.cdProduto
                                                      and O.qtNotaFiscal = N.qtNotaFiscal)
          union all
          select O.cdEntrada, O.cdProduto, -1, O.qtNotaFiscal
          from Antigas O
          where not exists (select 1 from Novas N where N.cdEntrada = O.cdEntrada and N.cdProduto = O.cdProduto
                                                    and N.qtNotaFiscal = O.qtNotaFiscal)) L
    having count(*) > 0;
  end if;
  return null;
end
$$;

create trigger trEntradaResumoInclusao after insert on tbEntradaProduto
  referencing new table as Novas for each statement execute function trEntradaResumoLinhas();
create trigger trEntradaResumoAlteracao after update on tbEntradaProduto
  referencing old table as Antigas new table as Novas for each statement execute function trEntradaResumoLinhas();
create trigger trEntradaResumoExclusao after delete on tbEntradaProduto
  referencing old table as Antigas for each statement execute function trEntradaResumoLinhas();

-- Every invoice's totals again from its lines (at the start, and after a truncation).
create or replace function EntradaResumoNotasRecalcular() returns void
  language sql
  as $$
    delete from tbEntradaResumo;
    insert into tbEntradaResumo (cdEntrada, qtLinhas, qtNotaFiscal, QtCaixa, dtEntrada, dtConferencia)
    select EP.cdEntrada, count(*), sum(EP.qtNotaFiscal), sum(EntradaResumoCaixas(EP.qtNotaFiscal, P.Embalagem)),
           cast(E.dtEntrada as date), cast(E.dtConferencia as date)
    from tbEntradaProduto EP
    join tbEntrada E on E.cdEntrada = EP.cdEntrada
    join tbProduto P on P.cdProduto = EP.cdProduto
    group by EP.cdEntrada, E.dtEntrada, E.dtConferencia
    order by EP.cdEntrada;
  $$;

create or replace function trEntradaResumoNotasTruncar()
returns trigger
language plpgsql
as $$
begin
  perform EntradaResumoNotasRecalcular();
  return null;
end
$$;

create trigger trEntradaResumoNotasTruncar after truncate on tbEntradaProduto
  for each statement execute function trEntradaResumoNotasTruncar();

-- An invoice given another day of entry or of checking: its totals' row takes the new days
-- (the row's own lock orders this against a change of its lines). A deleted invoice's totals go
-- before its lines (whose statement triggers, run after this one, find the invoice gone).
create or replace function trEntradaResumoNota()
returns trigger
language plpgsql
as $$
begin
  if TG_OP = 'DELETE' then
    delete from tbEntradaResumo R
    where R.cdEntrada in (select O.cdEntrada from Antigas O order by O.cdEntrada);
    return null;
  end if;
  with Mudou as (
    select R.cdEntrada
    from tbEntradaResumo R
    join Novas N on N.cdEntrada = R.cdEntrada
    where (R.dtEntrada, R.dtConferencia) is distinct from (cast(N.dtEntrada as date), cast(N.dtConferencia as date))
    order by R.cdEntrada
    for update of R
  )
  update tbEntradaResumo R
  set dtEntrada = cast(N.dtEntrada as date), dtConferencia = cast(N.dtConferencia as date)
  from Mudou M
  join Novas N on N.cdEntrada = M.cdEntrada
  where R.cdEntrada = M.cdEntrada;
  return null;
end
$$;

create trigger trEntradaResumoNotaDatas after update on tbEntrada
  referencing new table as Novas for each statement execute function trEntradaResumoNota();
create trigger trEntradaResumoNotaExclusao after delete on tbEntrada
  referencing old table as Antigas for each statement execute function trEntradaResumoNota();

-- A product's units per package changed: the packages of every invoice that has it are
-- counted again. The product rows are locked for update first: a session adding lines of the
-- product (whose key check holds a share of the product's row) finishes before the lines are
-- read, and one that comes later waits and reads the new package. Then the invoices' totals
-- are locked, in key order, and only then are their lines read.
create or replace function trEntradaResumoEmbalagem()
returns trigger
language plpgsql
as $$
declare
  vProdutos bigint[];
  vEntradas integer[];
begin
  select array_agg(N.cdProduto order by N.cdProduto) into vProdutos
  from Novos N
  join Antigos O on O.cdProduto = N.cdProduto
  where N.Embalagem is distinct from O.Embalagem;
  if vProdutos is null then
    return null;
  end if;
  perform 1 from tbProduto P where P.cdProduto = any (vProdutos) order by P.cdProduto for update;
  select array_agg(R.cdEntrada) into vEntradas
  from (select R.cdEntrada
        from tbEntradaResumo R
        where R.cdEntrada in (select EP.cdEntrada from tbEntradaProduto EP where EP.cdProduto = any (vProdutos))
        order by R.cdEntrada
        for update of R) R;
  update tbEntradaResumo R
  set QtCaixa = C.QtCaixa
  from (select EP.cdEntrada, sum(EntradaResumoCaixas(EP.qtNotaFiscal, P.Embalagem)) as QtCaixa
        from tbEntradaProduto EP
        join tbProduto P on P.cdProduto = EP.cdProduto
        where EP.cdEntrada = any (vEntradas)
        group by EP.cdEntrada) C
  where R.cdEntrada = C.cdEntrada and R.QtCaixa <> C.QtCaixa;
  return null;
end
$$;

create trigger trEntradaResumoEmbalagem after update on tbProduto
  referencing old table as Antigos new table as Novos for each statement execute function trEntradaResumoEmbalagem();

-- Invoices already in the database.
select EntradaResumoNotasRecalcular();
