-- Stock of the outbound volumes: dispatch into the dispatch area and the return of dispatched
-- units when a volume is cancelled. Both run in the caller's transaction, change balances only
-- through the area functions (035) and record one movement (tbMovimentacao) per batch line.
--
-- Lock order. Every statement that moves a volume's stock runs after the order's row and the
-- volume's row have been locked (TravarVolume, 080), locks the rows of all the batches it moves
-- in code order (TravarLotes, 035), then changes the balance rows outside the dispatch area in
-- the order (batch, stock type, address), then the dispatch-area rows in batch order. Two
-- sessions moving stock that shares batches therefore wait for each other instead of locking
-- in opposite orders.

-- The dispatch of a volume, the whole step in one statement: the volume's order and the volume
-- locked and judged as every guarded step does (TravarVolume, 080), then, unless its status is
-- one of pRecusados (the statuses the volume class refuses to dispatch: nothing is written),
-- its stock moved into the dispatch area (MovimentarItensExpedicao, which locks the batches
-- next, in code order). Status and NaExpedicao as TravarVolume read them (NULL: no such
-- volume); Linhas: the lines moved, NULL when nothing was done. Run alone (no transaction open)
-- the call is a transaction of its own: the locks are held while it runs.
create or replace function ExpedirVolume(pCdVolume bigint, pCdUsuario integer, pRecusados integer[],
                                         out Status integer, out NaExpedicao boolean, out Linhas integer)
  language plpgsql
  as $$
declare
  vSaida bigint;
begin
  select T.Status, T.NaExpedicao, T.Saida into Status, NaExpedicao, vSaida from TravarVolume(pCdVolume) T;
  if Status is null or Status = any (pRecusados) then
    return;
  end if;
  Linhas := MovimentarItensExpedicao(pCdVolume, pCdUsuario, vSaida, NaExpedicao);
end
$$;

-- Into the dispatch area, for a volume of the order pCdSaida locked with its order
-- (ExpedirVolume): each batch line's served quantity leaves its area (1 waiting, 2 cross
-- docking, 4 the line's storage address) and enters the dispatch area, with a movement of type
-- 2 (origin "Área de Espera Vol: ", "Cross Docking Vol: " or "Endereço nº <address> Vol: " and
-- the volume's code right-aligned in 10 characters; destination "Expedição"; the two balances
-- after it). The volume's reservations become dispatch-area reservations, the volume goes to
-- status 7 with this user's history row at the statement's time, and the order's status is
-- rolled up. Lines serving nothing move nothing, and a volume whose units are already in the
-- dispatch area (pNaExpedicao: re-checked there) moves nothing again. Returns the number of
-- lines moved.
create or replace function MovimentarItensExpedicao(pCdVolume bigint, pCdUsuario integer, pCdSaida bigint,
                                                    pNaExpedicao boolean)
  returns integer
  language plpgsql
  as $$
declare
  vVolume  text := lpad(pCdVolume::text, 10);
  vFinais  integer[] := '{}';
  vSaldo   integer;
  vLinha   record;
  i        integer := 0;
begin
  if not pNaExpedicao then
    perform TravarLotes(array(select Vl.cdLote from tbSaidaVolumeLote Vl
                              where Vl.cdVolume = pCdVolume and Vl.qtAtendida > 0));
    -- the areas the units leave
    for vLinha in
      select Vl.cdLote, Vl.cdEstoqueTipo, Vl.cdEndereco, Vl.qtAtendida
      from tbSaidaVolumeLote Vl
      where Vl.cdVolume = pCdVolume and Vl.qtAtendida > 0
      order by Vl.cdLote, Vl.cdEstoqueTipo, Vl.cdEndereco, Vl.ctid
    loop
      if vLinha.cdEstoqueTipo not in (1, 2, 4) or (vLinha.cdEstoqueTipo = 4 and vLinha.cdEndereco is null) then
        raise exception 'Volume %: o lote % não pode ser expedido do estoque do tipo %.',
          pCdVolume, vLinha.cdLote, vLinha.cdEstoqueTipo;
      end if;
      vSaldo := case vLinha.cdEstoqueTipo
                  when 1 then AlterarEstoqueEspera(vLinha.cdLote, -vLinha.qtAtendida)
                  when 2 then AlterarEstoqueCrossDocking(vLinha.cdLote, -vLinha.qtAtendida)
                  else AlterarEstoqueProducao(vLinha.cdEndereco, vLinha.cdLote, -vLinha.qtAtendida)
                end;
      vFinais := vFinais || coalesce(vSaldo, 0);
    end loop;
    -- the dispatch area, with one movement per line
    for vLinha in
      select Vl.cdLote, Vl.cdEstoqueTipo, Vl.cdEndereco, Vl.qtAtendida, E.nmEndereco
      from tbSaidaVolumeLote Vl
      left join tbEndereco E on E.cdEndereco = Vl.cdEndereco
      where Vl.cdVolume = pCdVolume and Vl.qtAtendida > 0
      order by Vl.cdLote, Vl.cdEstoqueTipo, Vl.cdEndereco, Vl.ctid
    loop
      i := i + 1;
      vSaldo := AlterarEstoqueExpedicao(vLinha.cdLote, vLinha.qtAtendida);
      insert into tbMovimentacao (cdUsuario, cdLote, cdEnderecoOrigem, cdEnderecoDestino, DataHora, Origem, Destino,
                                  qtMovimentada, qtFinalOrigem, qtFinalDestino, cdMovimentacaoTipo, flgIntegracao)
      values (pCdUsuario, vLinha.cdLote, vLinha.cdEndereco, null, getdate(),
              case vLinha.cdEstoqueTipo
                when 1 then 'Área de Espera Vol: ' || vVolume
                when 2 then 'Cross Docking Vol: ' || vVolume
                else 'Endereço nº ' || coalesce(vLinha.nmEndereco, '') || ' Vol: ' || vVolume
              end,
              'Expedição', vLinha.qtAtendida, vFinais[i], vSaldo, 2, 0);
    end loop;
  end if;

  update tbEstoqueReserva set cdEndereco = null, cdEstoqueTipo = 5
  where cdReservaMotivo = 1 and cdRegistro = pCdVolume;
  update tbSaidaVolume set cdVolumeStatus = 7 where cdVolume = pCdVolume;
  insert into tbSaidaVolumeHistorico as H (cdVolume, cdVolumeStatus, cdUsuario, DataHora)
  values (pCdVolume, 7, pCdUsuario, getdate())
  on conflict (cdVolume, cdVolumeStatus, cdUsuario) do update set DataHora = excluded.DataHora;
  perform AtualizarStatusSaida(pCdSaida);
  return i;
end
$$;

-- Whether the volume's units are in the dispatch area: it reached status 7 and has neither
-- left (in transit, delivered) nor been cancelled. The cancellation returns exactly these
-- units and the order's stock exit takes exactly these.
-- In PL/pgSQL, not SQL: with its subqueries the SQL body cannot be put in place of the call,
-- and a volume step calls it once per transaction, where a SQL function is parsed and planned
-- again at every call (about 0.1 ms, a tenth of a dispatch's server time); PL/pgSQL keeps its
-- plan for the session.
create or replace function VolumeNaExpedicao(pCdVolume bigint) returns boolean
  language plpgsql stable
  as $$
begin
  return exists (select 1 from tbSaidaVolumeHistorico H where H.cdVolume = pCdVolume and H.cdVolumeStatus = 7)
     and exists (select 1 from tbSaidaVolume V where V.cdVolume = pCdVolume and V.cdVolumeStatus not in (9, 10, 11));
end
$$;

-- A cancelled volume's stock: when its units are in the dispatch area, each batch line's
-- served quantity goes back to the waiting area and leaves the dispatch area, with a movement
-- of type 3 (origin "Expedição" at the line's address, destination "Cancelamento Vlm=" + the
-- volume at the address "99999999", the dispatch and the waiting balances after it). Then,
-- always, the batch lines serve 0. Returns the number of lines returned.
create or replace function CancelarItensVolume(pCdVolume bigint, pCdUsuario integer) returns integer
  language plpgsql
  as $$
declare
  vEspera  integer;
  vFinais  integer[] := '{}';
  vSaldo   integer;
  vLinha   record;
  i        integer := 0;
begin
  if VolumeNaExpedicao(pCdVolume) then
    perform TravarLotes(array(select Vl.cdLote from tbSaidaVolumeLote Vl
                              where Vl.cdVolume = pCdVolume and Vl.qtAtendida > 0));
    select cdEndereco into vEspera from tbEndereco where nmEndereco = '99999999';
    -- the waiting area first, then the dispatch area (see the lock order above)
    for vLinha in
      select Vl.cdLote, Vl.qtAtendida from tbSaidaVolumeLote Vl
      where Vl.cdVolume = pCdVolume and Vl.qtAtendida > 0
      order by Vl.cdLote, Vl.cdEstoqueTipo, Vl.cdEndereco, Vl.ctid
    loop
      vFinais := vFinais || AlterarEstoqueEspera(vLinha.cdLote, vLinha.qtAtendida);
    end loop;
    for vLinha in
      select Vl.cdLote, Vl.cdEndereco, Vl.qtAtendida from tbSaidaVolumeLote Vl
      where Vl.cdVolume = pCdVolume and Vl.qtAtendida > 0
      order by Vl.cdLote, Vl.cdEstoqueTipo, Vl.cdEndereco, Vl.ctid
    loop
      i := i + 1;
      vSaldo := AlterarEstoqueExpedicao(vLinha.cdLote, -vLinha.qtAtendida);
      insert into tbMovimentacao (cdUsuario, cdLote, cdEnderecoOrigem, cdEnderecoDestino, DataHora, Origem, Destino,
                                  qtMovimentada, qtFinalOrigem, qtFinalDestino, cdMovimentacaoTipo, flgIntegracao)
      values (pCdUsuario, vLinha.cdLote, vLinha.cdEndereco, vEspera, getdate(), 'Expedição',
              'Cancelamento Vlm=' || pCdVolume, vLinha.qtAtendida, vSaldo, vFinais[i], 3, 0);
    end loop;
  end if;
  update tbSaidaVolumeLote set qtAtendida = 0 where cdVolume = pCdVolume and qtAtendida <> 0;
  return i;
end
$$;

-- A re-check of a volume whose units are in the dispatch area: the dispatch area follows the
-- re-checked batch lines. pLotes, pTipos, pEnderecos (0 = none) and pQtdes are the lines as
-- they were before the re-check rewrote them. Per batch, stock type and address, what the
-- lines serve now less what they served then: a positive difference leaves the line's area
-- (1 waiting, 2 cross docking, 4 the address) for the dispatch area, a negative one goes back
-- from the dispatch area to it, each with a movement of type 2 (the area's text as the
-- dispatch writes it, "Expedição" at the other end, the two balances after it). The volume's
-- reservations become dispatch-area ones again (one per batch, its served sum). A take an area
-- cannot give refuses the whole re-check. Returns the number of movements.
create or replace function AjustarExpedicaoReconferencia(pCdVolume bigint, pCdUsuario integer, pLotes integer[],
                                                         pTipos integer[], pEnderecos integer[], pQtdes integer[])
  returns integer
  language plpgsql
  as $$
declare
  vVolume    text := lpad(pCdVolume::text, 10);
  vLotes     integer[];
  vTiposEst  integer[];
  vEnderecos integer[];
  vDifs      integer[];
  vNomes     varchar[];
  vFinais    integer[] := '{}';
  vSaldo     integer;
  vTexto     text;
  n          integer;
begin
  -- the differences per batch, stock type and address, in the lock order
  select coalesce(array_agg(D.cdLote order by D.cdLote, D.cdEstoqueTipo, D.cdEndereco), '{}'),
         array_agg(D.cdEstoqueTipo order by D.cdLote, D.cdEstoqueTipo, D.cdEndereco),
         array_agg(nullif(D.cdEndereco, 0) order by D.cdLote, D.cdEstoqueTipo, D.cdEndereco),
         array_agg(D.Diferenca order by D.cdLote, D.cdEstoqueTipo, D.cdEndereco),
         array_agg(E.nmEndereco order by D.cdLote, D.cdEstoqueTipo, D.cdEndereco)
    into vLotes, vTiposEst, vEnderecos, vDifs, vNomes
  from (select coalesce(Agora.cdLote, Antes.cdLote) as cdLote,
               coalesce(Agora.cdEstoqueTipo, Antes.cdEstoqueTipo) as cdEstoqueTipo,
               coalesce(Agora.cdEndereco, Antes.cdEndereco) as cdEndereco,
               coalesce(Agora.qt, 0) - coalesce(Antes.qt, 0) as Diferenca
        from (select Vl.cdLote, Vl.cdEstoqueTipo, coalesce(Vl.cdEndereco, 0) as cdEndereco, sum(Vl.qtAtendida) as qt
              from tbSaidaVolumeLote Vl where Vl.cdVolume = pCdVolume
              group by 1, 2, 3) Agora
        full join (select A.cdLote, A.cdEstoqueTipo, coalesce(A.cdEndereco, 0) as cdEndereco, sum(A.qt) as qt
                   from unnest(pLotes, pTipos, pEnderecos, pQtdes) as A (cdLote, cdEstoqueTipo, cdEndereco, qt)
                   group by 1, 2, 3) Antes
          on Antes.cdLote = Agora.cdLote and Antes.cdEstoqueTipo = Agora.cdEstoqueTipo
         and Antes.cdEndereco = Agora.cdEndereco) D
  left join tbEndereco E on E.cdEndereco = nullif(D.cdEndereco, 0)
  where D.Diferenca <> 0;
  n := cardinality(vLotes);

  perform TravarLotes(vLotes);
  -- the areas outside the dispatch area first, then the dispatch area (see the lock order above)
  for i in 1 .. n loop
    if vTiposEst[i] not in (1, 2, 4) or (vTiposEst[i] = 4 and vEnderecos[i] is null) then
      raise exception 'Volume %: o lote % não pode ser expedido do estoque do tipo %.', pCdVolume, vLotes[i], vTiposEst[i];
    end if;
    vSaldo := case vTiposEst[i]
                when 1 then AlterarEstoqueEspera(vLotes[i], -vDifs[i])
                when 2 then AlterarEstoqueCrossDocking(vLotes[i], -vDifs[i])
                else AlterarEstoqueProducao(vEnderecos[i], vLotes[i], -vDifs[i])
              end;
    vFinais := vFinais || coalesce(vSaldo, 0);
  end loop;
  for i in 1 .. n loop
    vSaldo := AlterarEstoqueExpedicao(vLotes[i], vDifs[i]);
    vTexto := case vTiposEst[i]
                when 1 then 'Área de Espera Vol: ' || vVolume
                when 2 then 'Cross Docking Vol: ' || vVolume
                else 'Endereço nº ' || coalesce(vNomes[i], '') || ' Vol: ' || vVolume
              end;
    if vDifs[i] > 0 then
      insert into tbMovimentacao (cdUsuario, cdLote, cdEnderecoOrigem, cdEnderecoDestino, DataHora, Origem, Destino,
                                  qtMovimentada, qtFinalOrigem, qtFinalDestino, cdMovimentacaoTipo, flgIntegracao)
      values (pCdUsuario, vLotes[i], vEnderecos[i], null, getdate(), vTexto, 'Expedição', vDifs[i], vFinais[i], vSaldo, 2, 0);
    else
      insert into tbMovimentacao (cdUsuario, cdLote, cdEnderecoOrigem, cdEnderecoDestino, DataHora, Origem, Destino,
                                  qtMovimentada, qtFinalOrigem, qtFinalDestino, cdMovimentacaoTipo, flgIntegracao)
      values (pCdUsuario, vLotes[i], null, vEnderecos[i], getdate(), 'Expedição', vTexto, -vDifs[i], vSaldo, vFinais[i], 2, 0);
    end if;
  end loop;

  delete from tbEstoqueReserva where cdReservaMotivo = 1 and cdRegistro = pCdVolume;
  insert into tbEstoqueReserva (cdUsuario, cdEstoqueTipo, cdEndereco, cdLote, cdReservaMotivo, cdRegistro, qtReservada)
  select null, 5, null, Vl.cdLote, 1, Vl.cdVolume, sum(Vl.qtAtendida)
  from tbSaidaVolumeLote Vl
  where Vl.cdVolume = pCdVolume and Vl.qtAtendida > 0
  group by Vl.cdVolume, Vl.cdLote
  order by Vl.cdLote;
  return n;
end
$$;
