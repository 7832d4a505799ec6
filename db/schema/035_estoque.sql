-- Stock per area: one balance table per stock area, each row a batch's quantity (whole
-- units) under the area's key. Column order is load-bearing (inserted positionally).
-- A balance changes only through the functions below: each applies one signed change as one
-- statement, under the area's own rules, so two sessions moving the same batch at once never
-- create a second row nor lose a change (the upsert waits for the other session's row).
--
-- Lock order of every transaction that changes stock: the load, the orders (by code), the
-- volume, the batch rows (tbLote, by code), then the balance rows. Each change below takes its
-- batch's row first, so a change of one batch never holds a balance row while it waits for the
-- batch (a batch renumbering takes the batch row, then its balances); a transaction that moves
-- several batches takes all of their rows first, in code order (TravarLotes).

create table tbEstoqueEspera (          -- 1 waiting area
  cdLote    integer   not null primary key references tbLote,
  qtLote    integer   not null,
  dtEntrada timestamp not null default getdate()
);

create table tbEstoqueCrossDocking (    -- 2 cross docking
  cdLote integer not null primary key references tbLote,
  qtLote integer not null
);

-- cdSegregadoMotivo refers to tbSegregadoMotivo (its foreign key comes with that table).
create table tbEstoqueSegregado (       -- 3 segregated, by reason
  cdSegregadoMotivo integer not null,
  cdLote            integer not null references tbLote,
  qtLote            integer not null,
  primary key (cdLote, cdSegregadoMotivo)
);

create table tbEstoqueProducao (        -- 4 and 6 storage addresses
  cdEndereco integer   not null references tbEndereco,
  cdLote     integer   not null references tbLote,
  qtLote     integer   not null,
  dtEntrada  timestamp not null default getdate(),
  primary key (cdEndereco, cdLote)
);
create index ixEstoqueProducaoLote on tbEstoqueProducao (cdLote);

create table tbEstoqueExpedicao (       -- 5 dispatch area
  cdLote integer not null primary key references tbLote,
  qtLote integer not null
);

-- The rows of the batches, locked for their stock until the transaction ends, in code order
-- (every stock-changing transaction takes them so, before any balance row). Batches that do
-- not exist are passed over. Returns how many were locked.
create or replace function TravarLotes(pLotes integer[]) returns integer
  language plpgsql
  as $$
declare
  vLinhas integer;
begin
  perform 1 from tbLote where cdLote = any(pLotes) order by cdLote for no key update;
  get diagnostics vLinhas = row_count;
  return vLinhas;
end
$$;

-- One batch's row, locked before its balance changes; an unknown batch is refused as its
-- foreign key would refuse it.
create or replace function TravarLote(pCdLote integer) returns void
  language plpgsql
  as $$
begin
  perform 1 from tbLote where cdLote = pCdLote for no key update;
  if not found then
    raise exception 'Lote não encontrado! (código %)', pCdLote using errcode = 'foreign_key_violation';
  end if;
end
$$;

-- A take the area cannot give (the waiting and the dispatch areas never go negative): refused
-- naming the batch, the area and both quantities; the caller's statement writes nothing.
create or replace function RecusarRetirada(pCdLote integer, pArea text, pSaldo integer, pRetirada integer)
  returns void
  language plpgsql
  as $$
declare
  vNome varchar;
begin
  select nmLote into vNome from tbLote where cdLote = pCdLote;
  raise exception 'Estoque insuficiente %: o Lote % (código %) tem % unidade(s) e a retirada pede %.',
    pArea, coalesce(vNome, '?'), pCdLote, pSaldo, pRetirada;
end
$$;

-- Waiting area (1) and dispatch area (5): one rule, written once below and made into one
-- function per area when the schema is applied (AlterarEstoqueEspera, AlterarEstoqueExpedicao;
-- nothing is built while the program runs, and each function plans its statements once per
-- session). With the batch's row locked first (TravarLote): an existing row takes the change,
-- and is deleted when the change brings it to 0; a missing row is created only by a positive
-- change (the waiting area's at the server's time, which a change never moves); a take larger
-- than the row, or from a batch that is not there, is refused (RecusarRetirada): the area never
-- goes negative and a movement takes exactly what it puts. Returns the balance after the change
-- (0 when there is no row). Template: 1 the function, 2 the table, 3 the area as the refusal
-- names it, 4 and 5 the columns and values a new row adds.
do $areas$
declare
  vModelo constant text := $modelo$
create or replace function %1$s(pCdLote integer, pQtde integer) returns integer
  language plpgsql
  as $$
declare
  vSaldo integer;
begin
  perform TravarLote(pCdLote);
  if pQtde > 0 then
    insert into %2$s as E (cdLote, qtLote%4$s) values (pCdLote, pQtde%5$s)
    on conflict (cdLote) do update set qtLote = E.qtLote + excluded.qtLote
    returning E.qtLote into vSaldo;
  else
    update %2$s set qtLote = qtLote + pQtde where cdLote = pCdLote and qtLote + pQtde >= 0
    returning qtLote into vSaldo;
    if not found and pQtde < 0 then
      perform RecusarRetirada(pCdLote, %3$L,
                              coalesce((select qtLote from %2$s where cdLote = pCdLote), 0), -pQtde);
    end if;
  end if;
  if vSaldo = 0 then
    delete from %2$s where cdLote = pCdLote and qtLote = 0;
  end if;
  return coalesce(vSaldo, 0);
end
$$
$modelo$;
begin
  execute format(vModelo, 'AlterarEstoqueEspera', 'tbEstoqueEspera', 'na Área de Espera', ', dtEntrada', ', getdate()');
  execute format(vModelo, 'AlterarEstoqueExpedicao', 'tbEstoqueExpedicao', 'na Expedição', '', '');
end
$areas$;

-- Cross docking: the change is added, a missing row is created whatever its sign (so the
-- balance may go negative); a row brought to 0 is deleted.
create or replace function AlterarEstoqueCrossDocking(pCdLote integer, pQtde integer) returns integer
  language plpgsql
  as $$
declare
  vSaldo integer;
begin
  perform TravarLote(pCdLote);
  insert into tbEstoqueCrossDocking as E (cdLote, qtLote) values (pCdLote, pQtde)
  on conflict (cdLote) do update set qtLote = E.qtLote + excluded.qtLote
  returning E.qtLote into vSaldo;
  if vSaldo = 0 then
    delete from tbEstoqueCrossDocking where cdLote = pCdLote and qtLote = 0;
  end if;
  return vSaldo;
end
$$;

-- Segregated (batch and reason): the change is added, a missing row is created whatever its
-- sign; then every row of the batch (all reasons) at 0 is deleted.
create or replace function AlterarEstoqueSegregado(pCdLote integer, pCdSegregadoMotivo integer, pQtde integer)
  returns integer
  language plpgsql
  as $$
declare
  vSaldo integer;
begin
  perform TravarLote(pCdLote);
  insert into tbEstoqueSegregado as E (cdSegregadoMotivo, cdLote, qtLote) values (pCdSegregadoMotivo, pCdLote, pQtde)
  on conflict (cdLote, cdSegregadoMotivo) do update set qtLote = E.qtLote + excluded.qtLote
  returning E.qtLote into vSaldo;
  delete from tbEstoqueSegregado where cdLote = pCdLote and qtLote = 0;
  return vSaldo;
end
$$;

-- Storage addresses (address and batch): the change is added, a missing row is created at the
-- server's time whatever its sign; a row brought to 0 is deleted.
create or replace function AlterarEstoqueProducao(pCdEndereco integer, pCdLote integer, pQtde integer) returns integer
  language plpgsql
  as $$
declare
  vSaldo integer;
begin
  perform TravarLote(pCdLote);
  insert into tbEstoqueProducao as E (cdEndereco, cdLote, qtLote, dtEntrada) values (pCdEndereco, pCdLote, pQtde, getdate())
  on conflict (cdEndereco, cdLote) do update set qtLote = E.qtLote + excluded.qtLote
  returning E.qtLote into vSaldo;
  if vSaldo = 0 then
    delete from tbEstoqueProducao where cdEndereco = pCdEndereco and cdLote = pCdLote and qtLote = 0;
  end if;
  return vSaldo;
end
$$;
