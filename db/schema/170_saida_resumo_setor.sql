-- Outbound totals per order and storage sector, kept by triggers for the picking efficiency
-- report (requested units of the order's items against the served units of its batch lines
-- past checking, per sector of the product's picking address). The report used to add up the
-- item totals of a month (about 750,000 rows on a large warehouse) into 220,000 rows on every
-- search; these are those rows.
--
--   tbSaidaResumoSetor   per order and sector (NULL: products without a picking address or
--                        whose address has no sector): the sums of tbSaidaResumoItem's
--                        qtSolicitada and qtAtendidaLoteConferida (150) over the order's
--                        products of that sector.
--
-- Kept exact by statement-level triggers with transition tables on the item totals (insert,
-- update, delete: each adds the difference under the sector its products have when it runs;
-- a truncation empties them), and on a change of a product's picking address or of an
-- address's sector, which moves the products' sums from the old sector to the new one. The
-- triggers are named like 150's, so SaidaResumoGatilhos turns them off and on with the others;
-- after a bulk load SaidaResumoSetorRecalcular() rebuilds the rows from the item totals.
--
-- Locks. The item totals' writers lock these rows after the item rows, in key order. A sector
-- change first takes a share lock on the item totals: it waits for the writers in progress
-- (whatever sector they read, their sums are then in the rows it moves) and keeps new ones
-- waiting until it commits (they then read the new sector). Such a change is a rare act of
-- maintenance; the picking and checking never wait for it otherwise.

create table tbSaidaResumoSetor (
  cdSaida                 bigint  not null,
  cdEnderecoSetor         integer,                      -- sector of the products' picking address
  qtSolicitada            bigint  not null default 0,   -- the items' requested units
  qtAtendidaLoteConferida bigint  not null default 0    -- their batch lines' served units, stages 2 to 4
);
create unique index ixSaidaResumoSetor on tbSaidaResumoSetor (cdSaida, cdEnderecoSetor) nulls not distinct;

-- Adds the differences of a set of item totals (order, product, requested, served) under the
-- sector each product has now, in key order.
create or replace function SaidaResumoSetorSomar(pSaidas bigint[], pProdutos bigint[], pSolicitadas bigint[],
                                                 pAtendidas bigint[]) returns void
  language plpgsql
  set plan_cache_mode = force_generic_plan
  as $$
begin
  insert into tbSaidaResumoSetor as R (cdSaida, cdEnderecoSetor, qtSolicitada, qtAtendidaLoteConferida)
  select L.cdSaida, Edr.cdEnderecoSetor, sum(L.sol), sum(L.ate)
  from unnest(pSaidas, pProdutos, pSolicitadas, pAtendidas) L (cdSaida, cdProduto, sol, ate)
  join tbProduto Prd on Prd.cdProduto = L.cdProduto
  left join tbEndereco Edr on Edr.cdEndereco = Prd.cdEndereco
  group by L.cdSaida, Edr.cdEnderecoSetor
  having sum(L.sol) <> 0 or sum(L.ate) <> 0
  order by L.cdSaida, Edr.cdEnderecoSetor
  on conflict (cdSaida, cdEnderecoSetor) do update
    set qtSolicitada = R.qtSolicitada + excluded.qtSolicitada,
        qtAtendidaLoteConferida = R.qtAtendidaLoteConferida + excluded.qtAtendidaLoteConferida;
end
$$;

create or replace function trSaidaResumoSetor() returns trigger
  language plpgsql
  as $$
begin
  if TG_OP = 'INSERT' then
    perform SaidaResumoSetorSomar(array_agg(N.cdSaida), array_agg(N.cdProduto), array_agg(N.qtSolicitada::bigint),
                                  array_agg(N.qtAtendidaLoteConferida))
    from Novas N
    where N.qtSolicitada <> 0 or N.qtAtendidaLoteConferida <> 0
    having count(*) > 0;
  elsif TG_OP = 'DELETE' then
    perform SaidaResumoSetorSomar(array_agg(A.cdSaida), array_agg(A.cdProduto), array_agg(-A.qtSolicitada::bigint),
                                  array_agg(-A.qtAtendidaLoteConferida))
    from Antigas A
    where A.qtSolicitada <> 0 or A.qtAtendidaLoteConferida <> 0
    having count(*) > 0;
  else
    -- most updates of the item totals change other figures: nothing to add then
    perform SaidaResumoSetorSomar(array_agg(D.cdSaida), array_agg(D.cdProduto), array_agg(D.sol), array_agg(D.ate))
    from (select X.cdSaida, X.cdProduto, cast(sum(X.sol) as bigint) as sol, cast(sum(X.ate) as bigint) as ate
          from (select N.cdSaida, N.cdProduto, N.qtSolicitada::bigint as sol, N.qtAtendidaLoteConferida as ate
                from Novas N
                union all
                select A.cdSaida, A.cdProduto, -A.qtSolicitada::bigint, -A.qtAtendidaLoteConferida
                from Antigas A) X
          group by X.cdSaida, X.cdProduto
          having sum(X.sol) <> 0 or sum(X.ate) <> 0) D
    having count(*) > 0;
  end if;
  return null;
end
$$;

create trigger trSaidaResumoSetorInclusao after insert on tbSaidaResumoItem referencing new table as Novas
  for each statement execute function trSaidaResumoSetor();
create trigger trSaidaResumoSetorAlteracao after update on tbSaidaResumoItem referencing old table as Antigas new table as Novas
  for each statement execute function trSaidaResumoSetor();
create trigger trSaidaResumoSetorExclusao after delete on tbSaidaResumoItem referencing old table as Antigas
  for each statement execute function trSaidaResumoSetor();

create or replace function trSaidaResumoSetorTruncar() returns trigger
  language plpgsql
  as $$
begin
  truncate tbSaidaResumoSetor;
  return null;
end
$$;

create trigger trSaidaResumoSetorTruncar after truncate on tbSaidaResumoItem
  for each statement execute function trSaidaResumoSetorTruncar();

-- Moves the sums of products whose sector changed (pDe to pPara, NULL for none) in every order
-- that has them.
create or replace function SaidaResumoSetorMover(pProdutos bigint[], pDe integer[], pPara integer[]) returns void
  language plpgsql
  as $$
begin
  lock table tbSaidaResumoItem in share mode;

  -- the orders with an item of the product (the requested units) or a batch line of one of its
  -- batches (the served units), the volume's order as its totals count it
  insert into tbSaidaResumoSetor as R (cdSaida, cdEnderecoSetor, qtSolicitada, qtAtendidaLoteConferida)
  select I.cdSaida, M.cdEnderecoSetor, sum(M.Sinal * I.qtSolicitada), sum(M.Sinal * I.qtAtendidaLoteConferida)
  from unnest(pProdutos, pDe, pPara) P (cdProduto, De, Para)
  cross join lateral (values (P.De, -1), (P.Para, 1)) M (cdEnderecoSetor, Sinal)
  join lateral (select distinct K.cdSaida
                from (select Sp.cdSaida from tbSaidaProduto Sp where Sp.cdProduto = P.cdProduto
                      union all
                      select V.cdSaida
                      from tbLote Lt
                      join tbSaidaVolumeLote Vl on Vl.cdLote = Lt.cdLote
                      join tbSaidaVolumeResumo V on V.cdVolume = Vl.cdVolume
                      where Lt.cdProduto = P.cdProduto) K) S on true
  join tbSaidaResumoItem I on I.cdSaida = S.cdSaida and I.cdProduto = P.cdProduto
  group by I.cdSaida, M.cdEnderecoSetor
  having sum(M.Sinal * I.qtSolicitada) <> 0 or sum(M.Sinal * I.qtAtendidaLoteConferida) <> 0
  order by I.cdSaida, M.cdEnderecoSetor
  on conflict (cdSaida, cdEnderecoSetor) do update
    set qtSolicitada = R.qtSolicitada + excluded.qtSolicitada,
        qtAtendidaLoteConferida = R.qtAtendidaLoteConferida + excluded.qtAtendidaLoteConferida;
end
$$;

-- A product given another picking address, in another sector.
create or replace function trSaidaResumoSetorProduto() returns trigger
  language plpgsql
  as $$
begin
  perform SaidaResumoSetorMover(array_agg(N.cdProduto), array_agg(Ea.cdEnderecoSetor), array_agg(En.cdEnderecoSetor))
  from Novas N
  join Antigas A on A.cdProduto = N.cdProduto
  left join tbEndereco Ea on Ea.cdEndereco = A.cdEndereco
  left join tbEndereco En on En.cdEndereco = N.cdEndereco
  where A.cdEndereco is distinct from N.cdEndereco and Ea.cdEnderecoSetor is distinct from En.cdEnderecoSetor
  having count(*) > 0;
  return null;
end
$$;

create trigger trSaidaResumoSetorProduto after update on tbProduto referencing old table as Antigas new table as Novas
  for each statement execute function trSaidaResumoSetorProduto();

-- An address given to another sector: the products it is the picking address of.
create or replace function trSaidaResumoSetorEndereco() returns trigger
  language plpgsql
  as $$
begin
  perform SaidaResumoSetorMover(array_agg(Prd.cdProduto), array_agg(A.cdEnderecoSetor), array_agg(N.cdEnderecoSetor))
  from Novas N
  join Antigas A on A.cdEndereco = N.cdEndereco
  join tbProduto Prd on Prd.cdEndereco = N.cdEndereco
  where A.cdEnderecoSetor is distinct from N.cdEnderecoSetor
  having count(*) > 0;
  return null;
end
$$;

create trigger trSaidaResumoSetorEndereco after update on tbEndereco referencing old table as Antigas new table as Novas
  for each statement execute function trSaidaResumoSetorEndereco();

-- Every row again from the item totals (after a bulk load), in key order.
create or replace function SaidaResumoSetorRecalcular() returns void
  language plpgsql
  as $$
begin
  truncate tbSaidaResumoSetor;
  insert into tbSaidaResumoSetor (cdSaida, cdEnderecoSetor, qtSolicitada, qtAtendidaLoteConferida)
  select I.cdSaida, Edr.cdEnderecoSetor, sum(I.qtSolicitada), sum(I.qtAtendidaLoteConferida)
  from tbSaidaResumoItem I
  join tbProduto Prd on Prd.cdProduto = I.cdProduto
  left join tbEndereco Edr on Edr.cdEndereco = Prd.cdEndereco
  group by I.cdSaida, Edr.cdEnderecoSetor
  having sum(I.qtSolicitada) <> 0 or sum(I.qtAtendidaLoteConferida) <> 0
  order by I.cdSaida, Edr.cdEnderecoSetor;
end
$$;
