-- The orders a load's save touches and the loads they are on, locked in the global lock order
-- until the transaction ends: the loads by code (this one and those the chosen orders are on),
-- then the orders by code (the chosen ones and this load's own), so the save judges what the
-- steps of those loads left and none of them moves meanwhile (a new load, code 0, has no orders
-- of its own: 0 is no load). Each order comes back with the load it is on (0 for none), that
-- load's status and whether it was chosen. An order that moved
-- meanwhile to a load not locked yet (another save, between the two locks) has that load locked
-- after the orders: the only lock taken out of the order, for a race of two saves.
create or replace function TravarEscolhaCarga(pCdCarga integer, pSaidas bigint[])
  returns table (Saida bigint, Carga integer, StatusCarga integer, Escolhida boolean)
  language plpgsql
  as $$
begin
  perform 1 from tbCarga Cg
  where Cg.cdCarga = pCdCarga
     or Cg.cdCarga in (select S.cdCarga from tbSaida S where S.cdSaida = any(pSaidas))
  order by Cg.cdCarga
  for update;
  perform 1 from tbSaida S
  where S.cdSaida = any(pSaidas) or (pCdCarga <> 0 and S.cdCarga = pCdCarga)
  order by S.cdSaida
  for update;
  perform 1 from tbCarga Cg
  where Cg.cdCarga in (select S.cdCarga from tbSaida S where S.cdSaida = any(pSaidas))
  order by Cg.cdCarga
  for update;
  return query
    select S.cdSaida, coalesce(S.cdCarga, 0), coalesce(Cg.cdCargaStatus, 0), S.cdSaida = any(pSaidas)
    from tbSaida S
    left join tbCarga Cg on Cg.cdCarga = S.cdCarga
    where S.cdSaida = any(pSaidas) or (pCdCarga <> 0 and S.cdCarga = pCdCarga)
    order by S.cdSaida;
end
$$;
