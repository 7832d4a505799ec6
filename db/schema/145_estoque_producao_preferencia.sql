-- The batch choice when picking starts (TSaidaVolume::ReservarLotes) walks each product's
-- storage-address balances in an order of preference and stops once the product's line is
-- served. So that it reads only the first balances of a product, each balance keeps its batch's
-- product and its order key beside it, kept by the triggers below, under one index.
--
-- The order key (Ordem) is a text, compared in the database's collation as the choice always
-- compared it: the area ("1" picking addresses, "2" the other addresses; the waiting area, which
-- the choice reads apart, is "3"), the batch's expiry "yyyymmdd", the balance's entry
-- "yyyy-mm-dd hh:mm:ss", each part empty when missing.
--
-- Both columns follow from the batch (product, expiry), the address (type) and the balance's
-- entry: they are set whenever a balance is written and whenever one of those changes, and a
-- write of their own is recomputed too. Loads that turn triggers off (the demo generator) fill
-- them with EstoqueProducaoPreferenciaRecalcular; NOT NULL refuses a load that forgets.

create or replace function OrdemPreferenciaEstoque(pArea text, pDtVencimento timestamp, pDtEntrada timestamp)
  returns text
  language sql
  stable
  as $$
    select pArea || coalesce(to_char(pDtVencimento, 'YYYYMMDD'), '')
                 || coalesce(to_char(pDtEntrada, 'YYYY-MM-DD HH24:MI:SS'), '')
  $$;

-- Area part of an address balance's key, from the address type.
create or replace function AreaPreferenciaEndereco(pCdEnderecoTipo integer)
  returns text
  language sql
  immutable
  as $$ select case when pCdEnderecoTipo = 1 then '1' else '2' end $$;

alter table tbEstoqueProducao add column if not exists cdProduto bigint;
alter table tbEstoqueProducao add column if not exists Ordem text;

-- Every balance whose product or key is not what its batch and address say (all of them on an
-- existing database the first time; none after a load that wrote them). Returns how many.
create or replace function EstoqueProducaoPreferenciaRecalcular()
  returns bigint
  language sql
  as $$
    with Alterado as (
      update tbEstoqueProducao Ep
      set cdProduto = L.cdProduto,
          Ordem = OrdemPreferenciaEstoque(AreaPreferenciaEndereco(E.cdEnderecoTipo), L.dtVencimento, Ep.dtEntrada)
      from tbLote L, tbEndereco E
      where L.cdLote = Ep.cdLote and E.cdEndereco = Ep.cdEndereco
        and (Ep.cdProduto is distinct from L.cdProduto
             or Ep.Ordem is distinct from
                OrdemPreferenciaEstoque(AreaPreferenciaEndereco(E.cdEnderecoTipo), L.dtVencimento, Ep.dtEntrada))
      returning 1
    )
    select count(*) from Alterado
  $$;

-- before the triggers exist: one pass over a database that already holds stock
do $$ begin perform EstoqueProducaoPreferenciaRecalcular(); end $$;
alter table tbEstoqueProducao alter column cdProduto set not null, alter column Ordem set not null;

create or replace function EstoqueProducaoPreferencia() returns trigger
  language plpgsql
  as $$
begin
  select L.cdProduto, OrdemPreferenciaEstoque(AreaPreferenciaEndereco(E.cdEnderecoTipo), L.dtVencimento, new.dtEntrada)
    into new.cdProduto, new.Ordem
    from tbLote L, tbEndereco E
   where L.cdLote = new.cdLote and E.cdEndereco = new.cdEndereco;
  if not found then
    -- a batch or address that does not exist: the row fails on its foreign key, as it always
    -- did, not on these columns
    new.cdProduto := 0;
    new.Ordem := '';
  end if;
  return new;
end
$$;
-- A change of quantity only (every stock movement's upsert) leaves the key alone. The insert
-- trigger also runs when the upsert finds the row and updates it instead: two index probes.
drop trigger if exists trEstoqueProducaoPreferencia on tbEstoqueProducao;
create trigger trEstoqueProducaoPreferencia
  before insert or update of cdEndereco, cdLote, dtEntrada, cdProduto, Ordem on tbEstoqueProducao
  for each row execute function EstoqueProducaoPreferencia();

-- A batch that changes product or expiry, and an address that changes type, give their
-- balances a new key: clearing it makes the balance trigger above compute it again.
create or replace function PreferenciaEstoqueAlterada() returns trigger
  language plpgsql
  as $$
begin
  if TG_TABLE_NAME = 'tblote' then
    update tbEstoqueProducao set Ordem = null where cdLote = new.cdLote;
  else
    update tbEstoqueProducao set Ordem = null where cdEndereco = new.cdEndereco;
  end if;
  return null;
end
$$;
drop trigger if exists trLotePreferenciaEstoque on tbLote;
create trigger trLotePreferenciaEstoque
  after update of cdProduto, dtVencimento on tbLote
  for each row
  when (old.cdProduto is distinct from new.cdProduto or old.dtVencimento is distinct from new.dtVencimento)
  execute function PreferenciaEstoqueAlterada();
drop trigger if exists trEnderecoPreferenciaEstoque on tbEndereco;
create trigger trEnderecoPreferenciaEstoque
  after update of cdEnderecoTipo on tbEndereco
  for each row
  when (AreaPreferenciaEndereco(old.cdEnderecoTipo) is distinct from AreaPreferenciaEndereco(new.cdEnderecoTipo))
  execute function PreferenciaEstoqueAlterada();

-- The choice reads a product's balances in the order it walks them (ties: batch, address). The
-- quantity stays out of the index, so a movement's change of quantity can still be a heap-only
-- update that touches no index.
create index if not exists ixEstoqueProducaoPreferencia on tbEstoqueProducao (cdProduto, Ordem, cdLote, cdEndereco);
