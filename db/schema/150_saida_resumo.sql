-- Outbound totals kept by triggers. The production panels, the outbound reports, the month
-- lists and the order search read a row per order, per order item, per volume or per volume
-- and checker instead of every product line, batch line and history row of their period (a
-- month holds about 750,000 items, 150,000 volumes and 550,000 batch lines on a large
-- warehouse). Each total is the plain sum of the rows under it, kept exact by statement-level
-- triggers with transition tables on every insert, update, delete and truncation of those
-- rows, as the receiving totals are (064, 110): a statement costs one pass over the rows it
-- changed, whatever their number.
--
--   tbSaidaResumo             per order: its date, status and load, its items, its volumes (and the
--                             cancelled ones) and the served units of its batch lines per stage
--                             of their volume;
--   tbSaidaResumoItem         per order and product: the item, the product lines of the order's
--                             volumes and their batch lines per stage (the shortage figures);
--   tbSaidaVolumeResumo       per volume: its order, status and box type as last counted, and
--                             its product and batch lines;
--   tbSaidaResumoConferencia  per volume and user: the moments of the user's checking start
--                             (history status 5) and end (6), the re-check (102) and the
--                             checking errors recorded in the user's name.
--
-- A volume's stage: 1 not yet checked (status 1 to 5), 2 checked (6), 3 in the dispatch area,
-- loaded, in transit or delivered (7 to 10), 4 re-check (101, 102, and any later code), 5
-- cancelled (11). The lines of a volume count under the stage and order its total row holds;
-- a change of its status or order moves them (only where the stage's figures differ), and a
-- change of a line adds the difference. Batch lines count under their batch's product; a batch
-- given to another product moves its lines.
--
-- Locks. The triggers write these rows after the rows whose change fired them (a step on a
-- volume locks its order's row first, then the volume's), and always in one order: volume
-- totals, item totals, order totals, checking totals, each by key. A statement that changes a
-- volume's lines locks the volume's total row before it reads the stage there, and a change of
-- status locks it before it reads the lines, so the two never count a line twice or miss it.
-- A statement changes either a volume's status and order or its lines, never both of one
-- volume at once (every statement of the program keeps to that; a function changes them in
-- statements of their own).
--
-- How a line counts in each total is written once, in the rules after EtapaVolume below.
--
-- The functions the triggers call keep one plan per statement (their arrays hold a few rows; a
-- plan made again on every call for the values at hand cost more than the statements).
--
-- Bulk loads (the demo generator) turn the triggers off (SaidaResumoGatilhos(false)), load,
-- and rebuild every total from the rows (SaidaResumoRecalcular()) before turning them on again.

create table tbSaidaResumo (
  cdSaida               bigint    not null primary key, -- (no reference: the order's rows go first)
  dtSaida               timestamp not null,
  cdSaidaStatus         integer   not null,
  cdCarga               integer,                       -- the order's load (as tbSaida)
  qtItens               integer   not null default 0,  -- items (tbSaidaProduto)
  qtSolicitada          bigint    not null default 0,  -- their requested units
  qtVolumes             integer   not null default 0,
  qtVolumesCancelados   integer   not null default 0,  -- volumes in status 11
  qtLinhasLote          integer   not null default 0,  -- batch lines of its volumes
  qtAtendidaPendente    bigint    not null default 0,  -- their served units, volumes in stage 1
  qtAtendidaConferida   bigint    not null default 0,  -- ... stage 2
  qtAtendidaExpedida    bigint    not null default 0,  -- ... stage 3
  qtAtendidaReconferida bigint    not null default 0,  -- ... stage 4
  qtAtendidaCancelada   bigint    not null default 0   -- ... stage 5
);
-- the orders of a period with what the month figures read of them
create index ixSaidaResumoData on tbSaidaResumo (dtSaida)
  include (cdSaidaStatus, qtItens, qtSolicitada, qtVolumes, qtVolumesCancelados, qtLinhasLote, qtAtendidaPendente,
           qtAtendidaConferida, qtAtendidaExpedida, qtAtendidaReconferida, qtAtendidaCancelada);
-- the orders of a load with their volumes (the load searches count them)
create index ixSaidaResumoCarga on tbSaidaResumo (cdCarga) include (cdSaidaStatus, qtVolumes, qtVolumesCancelados)
  where cdCarga is not null;

create table tbSaidaResumoItem (
  cdSaida                   bigint  not null,
  cdProduto                 bigint  not null,
  qtItens                   integer not null default 0, -- 1 when the order has an item of the product
  qtSolicitada              integer not null default 0, -- its requested units
  -- (the units summed over many lines are bigint: the lines of one order and product may add up
  -- past an integer, each line being one)
  qtLinhasVolume            integer not null default 0, -- product lines of the order's volumes
  qtSolicitadaVolume        bigint  not null default 0, -- their requested units
  qtAtendidaVolume          bigint  not null default 0, -- their served units, volumes past stage 1
  qtLinhasLote              integer not null default 0, -- batch lines of the product's batches
  qtSolicitadaLote          bigint  not null default 0, -- their requested units
  qtSolicitadaLotePendente  bigint  not null default 0, -- ... volumes in stage 1
  qtSolicitadaLoteCancelada bigint  not null default 0, -- ... volumes in stage 5
  qtAtendidaLotePendente    bigint  not null default 0, -- their served units, volumes in stage 1
  qtAtendidaLoteConferida   bigint  not null default 0, -- ... volumes in stages 2 to 4
  primary key (cdSaida, cdProduto)
);
-- Items served short by their volumes (the shortages report reads only these) and items served
-- short by their batch lines' checking (the daily shortages of the production panel).
create index ixSaidaResumoItemFalta on tbSaidaResumoItem (cdSaida)
  include (cdProduto, qtSolicitada, qtLinhasVolume, qtSolicitadaVolume, qtAtendidaVolume, qtLinhasLote, qtSolicitadaLote,
           qtSolicitadaLotePendente, qtSolicitadaLoteCancelada, qtAtendidaLotePendente, qtAtendidaLoteConferida)
  where qtItens > 0 and qtSolicitada > qtAtendidaVolume;
create index ixSaidaResumoItemFaltaLote on tbSaidaResumoItem (cdSaida)
  include (qtSolicitada, qtSolicitadaLote, qtSolicitadaLoteCancelada, qtAtendidaLotePendente, qtAtendidaLoteConferida)
  where qtItens > 0 and qtLinhasLote > 0
    and qtSolicitada > qtSolicitadaLoteCancelada + qtAtendidaLotePendente + qtAtendidaLoteConferida;

create table tbSaidaVolumeResumo (
  cdVolume          bigint  not null primary key,
  cdSaida           bigint  not null,
  cdVolumeStatus    integer not null,
  cdCaixaTipo       integer not null,
  qtLinhas          integer not null default 0, -- product lines
  qtLinhasAtendidas integer not null default 0, -- product lines serving something (above 0)
  qtAtendida        bigint  not null default 0, -- their served units
  qtLinhasLote      integer not null default 0, -- batch lines
  qtAtendidaLote    bigint  not null default 0, -- their served units
  qtProcessamento   integer not null default 0, -- history rows of status 1 (processed) or 2 (printed)
  -- the line parts of the volume's measures (vwSaidaVolumeMedida): the largest package of its
  -- lines, their packages' weight, their served packages' weight (product volume and weight)
  CubagemFechada    integer not null default 0,
  PesoFechado       bigint  not null default 0,
  PesoLinhas        numeric not null default 0
) with (fillfactor = 90); -- (only the key and the order are indexed: a change of the figures is made in place)
create index ixSaidaVolumeResumoSaida on tbSaidaVolumeResumo (cdSaida);

create table tbSaidaResumoConferencia (
  cdVolume       bigint       not null,
  cdUsuario      integer      not null,
  DataHoraInicio timestamp(3),                    -- the user's history row of status 5
  DataHoraFim    timestamp(3),                    -- ... of status 6
  Reconferido    boolean      not null default false, -- the user has a history row of status 102
  qtErros        integer      not null default 0, -- checking errors in the user's name
  SemProcessamento boolean    not null default false, -- the volume has no history row of status 1 or 2
  dtSaida        timestamp,                       -- the date of the volume's order
  -- the day of a checking started and ended that day at different moments (NULL otherwise)
  DiaConferencia date generated always as (
    case when DataHoraFim is not null and DataHoraInicio <> DataHoraFim
              and cast(DataHoraInicio as date) = cast(DataHoraFim as date)
         then cast(DataHoraInicio as date) end) stored,
  primary key (cdVolume, cdUsuario)
);
-- The checkings that took time within one day: the checking productivity reads only these.
create index ixSaidaResumoConferenciaDia on tbSaidaResumoConferencia (DiaConferencia)
  include (DataHoraInicio, DataHoraFim, cdUsuario, cdVolume)
  where DiaConferencia is not null;

-- The checkings ended, by the weekday of the volume's order and the moment (the production
-- indicator compares the days of one weekday).
create index ixSaidaResumoConferenciaSemana on tbSaidaResumoConferencia
  (cast(extract(dow from dtSaida) as integer), DataHoraFim) include (cdVolume)
  where DataHoraFim is not null;
-- The checkings of volumes never processed nor printed (extra volumes made at the checking).
create index ixSaidaResumoConferenciaExtra on tbSaidaResumoConferencia (DataHoraInicio)
  where SemProcessamento and DataHoraInicio is not null;

-- The stage of a volume status (see above).
create or replace function EtapaVolume(pStatus integer) returns integer
  language sql immutable
  as $$
  select case when pStatus between 1 and 5 then 1 when pStatus = 6 then 2 when pStatus between 7 and 10 then 3
              when pStatus = 11 then 5 else 4 end
$$;

-- How a line counts in each kept total: a line in its item, a volume and its batch lines in its
-- order, a product line in its volume, and the stages an item tells apart. Each rule is written
-- once, here; the triggers, the moves between stages, the deletions and the rebuild all sum what
-- it gives. The rules are plain SQL expressions returning a row built with row(...), immutable,
-- not strict and without settings: the planner puts the expressions in place of the call (and
-- drops the fields a statement does not read), so a statement costs what the expressions cost
-- where they are used.

-- The stages an item tells apart: not yet checked (1), cancelled (5) and the others (2).
create or replace function SaidaResumoEtapaItem(pStatus integer) returns integer
  language sql immutable
  as $$
    select case EtapaVolume(pStatus) when 1 then 1 when 5 then 5 else 2 end
  $$;

-- What lines give an item (the order and product they count under): the product lines of its
-- volumes (requested, served past stage 1) and the batch lines of the product's batches, per
-- stage.
create type tpSaidaResumoItemConta as (
  qtLinhasVolume            bigint,
  qtSolicitadaVolume        bigint,
  qtAtendidaVolume          bigint,
  qtLinhasLote              bigint,
  qtSolicitadaLote          bigint,
  qtSolicitadaLotePendente  bigint,
  qtSolicitadaLoteCancelada bigint,
  qtAtendidaLotePendente    bigint,
  qtAtendidaLoteConferida   bigint
);

-- pLinhas lines (negative: lines that went) of a volume in status pStatus, with pSolicitada
-- requested and pAtendida served units (signed as the lines), batch lines (pLote) or product
-- lines, in their item.
create or replace function SaidaResumoLinhaNoItem(pLote boolean, pStatus integer, pLinhas bigint, pSolicitada bigint,
                                                  pAtendida bigint) returns tpSaidaResumoItemConta
  language sql immutable
  as $$
    select row(case when pLote then 0 else pLinhas end,
               case when pLote then 0 else pSolicitada end,
               case when pLote or SaidaResumoEtapaItem(pStatus) = 1 then 0 else pAtendida end,
               case when pLote then pLinhas else 0 end,
               case when pLote then pSolicitada else 0 end,
               case when pLote and SaidaResumoEtapaItem(pStatus) = 1 then pSolicitada else 0 end,
               case when pLote and SaidaResumoEtapaItem(pStatus) = 5 then pSolicitada else 0 end,
               case when pLote and SaidaResumoEtapaItem(pStatus) = 1 then pAtendida else 0 end,
               case when pLote and SaidaResumoEtapaItem(pStatus) = 2 then pAtendida else 0 end)::tpSaidaResumoItemConta
  $$;

-- What volumes give their order: the volumes (and the cancelled ones), their batch lines and
-- those lines' served units per stage.
create type tpSaidaResumoPedidoConta as (
  qtVolumes             bigint,
  qtVolumesCancelados   bigint,
  qtLinhasLote          bigint,
  qtAtendidaPendente    bigint,
  qtAtendidaConferida   bigint,
  qtAtendidaExpedida    bigint,
  qtAtendidaReconferida bigint,
  qtAtendidaCancelada   bigint
);

-- pVolumes volumes in status pStatus (1 coming, -1 going, 0 when only their batch lines
-- change) with pLinhasLote batch lines serving pAtendidaLote units (signed), in their order.
create or replace function SaidaResumoVolumeNoPedido(pStatus integer, pVolumes bigint, pLinhasLote bigint,
                                                     pAtendidaLote bigint) returns tpSaidaResumoPedidoConta
  language sql immutable
  as $$
    select row(pVolumes,
               case when EtapaVolume(pStatus) = 5 then pVolumes else 0 end,
               pLinhasLote,
               case when EtapaVolume(pStatus) = 1 then pAtendidaLote else 0 end,
               case when EtapaVolume(pStatus) = 2 then pAtendidaLote else 0 end,
               case when EtapaVolume(pStatus) = 3 then pAtendidaLote else 0 end,
               case when EtapaVolume(pStatus) = 4 then pAtendidaLote else 0 end,
               case when EtapaVolume(pStatus) = 5 then pAtendidaLote else 0 end)::tpSaidaResumoPedidoConta
  $$;

-- What product lines give their volume: lines, lines serving something and their served
-- units, the packages' weight and the served packages' weight; and the line's package volume
-- (the volume keeps the largest).
create type tpSaidaResumoVolumeConta as (
  qtLinhas          bigint,
  qtLinhasAtendidas bigint,
  qtAtendida        bigint,
  PesoFechado       bigint,
  PesoLinhas        numeric,
  Cubagem           integer
);

-- pLinhas product lines (1 came, -1 went) serving pAtendida units in packages of pEmbalagem,
-- of a product of weight pPeso and volume pVolume (NULL: 0), in their volume.
create or replace function SaidaResumoProdutoNoVolume(pLinhas integer, pAtendida integer, pEmbalagem integer,
                                                      pPeso integer, pVolume integer) returns tpSaidaResumoVolumeConta
  language sql immutable
  as $$
    select row(pLinhas,
               case when pAtendida > 0 then pLinhas else 0 end,
               case when pAtendida > 0 then pLinhas * pAtendida else 0 end,
               pLinhas * (pEmbalagem * coalesce(pPeso, 0)),
               pLinhas * (pAtendida::numeric / nullif(pEmbalagem, 0) * coalesce(pPeso, 0)),
               pEmbalagem * coalesce(pVolume, 0))::tpSaidaResumoVolumeConta
  $$;

-- What a statement changed of a volume's batch lines of one batch (lines, requested and served
-- units, each the new lines' less the old ones': a line that went counts -1 line and its units
-- negated), per volume and batch, counted under the product given (pProdutos; NULL: the batch's
-- product as it stands), added to the volumes, items and orders.
create or replace function SaidaResumoLotes(pVolumes bigint[], pLotes integer[], pProdutos bigint[], pLinhas bigint[],
                                            pSolicitadas bigint[], pAtendidas bigint[]) returns void
  language plpgsql
  set plan_cache_mode = force_generic_plan
  as $$
begin
  -- the volumes' rows first: they hold the stage and the order the lines count under, and a
  -- batch given to another product moves a volume's lines under that row's lock too, so the
  -- batches' products are read only once it is held
  perform 1 from tbSaidaVolumeResumo R where R.cdVolume = any (pVolumes) order by R.cdVolume for update;

  update tbSaidaVolumeResumo R
  set qtLinhasLote = R.qtLinhasLote + D.n, qtAtendidaLote = R.qtAtendidaLote + D.ate
  from (select L.cdVolume, sum(L.n) as n, sum(L.ate) as ate
        from unnest(pVolumes, pLinhas, pAtendidas) L (cdVolume, n, ate)
        group by L.cdVolume) D
  where R.cdVolume = D.cdVolume and (D.n, D.ate) <> (0, 0);

  -- (a line given another batch of the same product changes no item)
  insert into tbSaidaResumoItem as R (cdSaida, cdProduto, qtLinhasLote, qtSolicitadaLote, qtSolicitadaLotePendente,
                                      qtSolicitadaLoteCancelada, qtAtendidaLotePendente, qtAtendidaLoteConferida)
  select D.*
  from (select V.cdSaida, coalesce(L.cdProduto, Lt.cdProduto) as cdProduto, sum(C.qtLinhasLote) as n,
               sum(C.qtSolicitadaLote) as sol, sum(C.qtSolicitadaLotePendente) as solPend,
               sum(C.qtSolicitadaLoteCancelada) as solCanc, sum(C.qtAtendidaLotePendente) as atePend,
               sum(C.qtAtendidaLoteConferida) as ateConf
        from unnest(pVolumes, pLotes, pProdutos, pLinhas, pSolicitadas, pAtendidas) L (cdVolume, cdLote, cdProduto, n, sol, ate)
        join tbSaidaVolumeResumo V on V.cdVolume = L.cdVolume
        left join tbLote Lt on Lt.cdLote = L.cdLote
        cross join lateral (select (SaidaResumoLinhaNoItem(true, V.cdVolumeStatus, L.n, L.sol, L.ate)).*) C
        group by V.cdSaida, coalesce(L.cdProduto, Lt.cdProduto)) D
  where (D.n, D.sol, D.solPend, D.solCanc, D.atePend, D.ateConf) <> (0, 0, 0, 0, 0, 0)
  order by D.cdSaida, D.cdProduto
  on conflict (cdSaida, cdProduto) do update
    set qtLinhasLote = R.qtLinhasLote + excluded.qtLinhasLote,
        qtSolicitadaLote = R.qtSolicitadaLote + excluded.qtSolicitadaLote,
        qtSolicitadaLotePendente = R.qtSolicitadaLotePendente + excluded.qtSolicitadaLotePendente,
        qtSolicitadaLoteCancelada = R.qtSolicitadaLoteCancelada + excluded.qtSolicitadaLoteCancelada,
        qtAtendidaLotePendente = R.qtAtendidaLotePendente + excluded.qtAtendidaLotePendente,
        qtAtendidaLoteConferida = R.qtAtendidaLoteConferida + excluded.qtAtendidaLoteConferida;

  -- (lines moved between volumes of one order may leave its lines and units as they were and
  -- still move units from one stage to another)
  update tbSaidaResumo R
  set qtLinhasLote = R.qtLinhasLote + D.n, qtAtendidaPendente = R.qtAtendidaPendente + D.a1,
      qtAtendidaConferida = R.qtAtendidaConferida + D.a2, qtAtendidaExpedida = R.qtAtendidaExpedida + D.a3,
      qtAtendidaReconferida = R.qtAtendidaReconferida + D.a4, qtAtendidaCancelada = R.qtAtendidaCancelada + D.a5
  from (select V.cdSaida, sum(C.qtLinhasLote) as n, sum(C.qtAtendidaPendente) as a1, sum(C.qtAtendidaConferida) as a2,
               sum(C.qtAtendidaExpedida) as a3, sum(C.qtAtendidaReconferida) as a4, sum(C.qtAtendidaCancelada) as a5
        from unnest(pVolumes, pLinhas, pAtendidas) L (cdVolume, n, ate)
        join tbSaidaVolumeResumo V on V.cdVolume = L.cdVolume
        cross join lateral (select (SaidaResumoVolumeNoPedido(V.cdVolumeStatus, 0, L.n, L.ate)).*) C
        group by V.cdSaida
        order by V.cdSaida) D
  where R.cdSaida = D.cdSaida and (D.n, D.a1, D.a2, D.a3, D.a4, D.a5) <> (0, 0, 0, 0, 0, 0);
end
$$;

-- Batch lines inserted, updated or deleted: the new lines count, the old ones no longer. An
-- update nets what went and came per volume and batch (a line has no key of its own), and one
-- that left the columns the totals read as they were passes nothing and locks nothing.
create or replace function trSaidaResumoLote() returns trigger
  language plpgsql
  as $$
begin
  if TG_OP = 'INSERT' then
    perform SaidaResumoLotes(array_agg(cdVolume), array_agg(cdLote), null, array_agg(1::bigint),
                             array_agg(qtSolicitada::bigint), array_agg(qtAtendida::bigint))
    from Novas having count(*) > 0;
  elsif TG_OP = 'DELETE' then
    perform SaidaResumoLotes(array_agg(cdVolume), array_agg(cdLote), null, array_agg(-1::bigint),
                             array_agg(-qtSolicitada::bigint), array_agg(-qtAtendida::bigint))
    from Antigas having count(*) > 0;
  else
    perform SaidaResumoLotes(array_agg(D.cdVolume), array_agg(D.cdLote), null, array_agg(D.n), array_agg(D.sol),
                             array_agg(D.ate))
    from (select L.cdVolume, L.cdLote, sum(L.s) as n, sum(L.s * L.qtSolicitada) as sol, sum(L.s * L.qtAtendida) as ate
          from (select cdVolume, cdLote, 1 as s, qtSolicitada, qtAtendida from Novas
                union all
                select cdVolume, cdLote, -1, qtSolicitada, qtAtendida from Antigas) L
          group by L.cdVolume, L.cdLote) D
    where (D.n, D.sol, D.ate) <> (0, 0, 0)
    having count(*) > 0;
  end if;
  return null;
end
$$;

-- Product lines that came (pSinais 1) and went (-1) add what they changed to their volumes, items
-- and orders. The volumes' rows are locked first, in key order (they hold the stage and order the
-- lines count under), and only then are the products' measures read: a product's measures saved
-- meanwhile either wait for this transaction or are seen by it.
create or replace function SaidaResumoProdutos(pVolumes bigint[], pProdutos bigint[], pSinais integer[],
                                               pSolicitadas integer[], pAtendidas integer[], pEmbalagens integer[])
returns void
  language plpgsql
  set plan_cache_mode = force_generic_plan
  as $$
begin
  perform 1 from tbSaidaVolumeResumo R where R.cdVolume = any (pVolumes) order by R.cdVolume for update;

  -- the largest package only grows while no line that could have been it goes; otherwise it is
  -- looked up again among the volume's lines
  update tbSaidaVolumeResumo R
  set qtLinhas = R.qtLinhas + D.n, qtLinhasAtendidas = R.qtLinhasAtendidas + D.nAtendidas,
      qtAtendida = R.qtAtendida + D.ate, PesoFechado = R.PesoFechado + D.PesoFechado,
      PesoLinhas = R.PesoLinhas + D.PesoLinhas,
      CubagemFechada = case when R.qtLinhas = 0 or D.CubagemSaiu >= R.CubagemFechada
                            then (select coalesce(max(C.Cubagem), 0)
                                  from tbSaidaVolumeProduto Vp
                                  left join tbProduto P on P.cdProduto = Vp.cdProduto
                                  cross join lateral (select (SaidaResumoProdutoNoVolume(1, Vp.qtAtendida, Vp.qtEmbalagem,
                                                                                         P.Peso, P.Volume)).*) C
                                  where Vp.cdVolume = R.cdVolume)
                            else greatest(R.CubagemFechada, coalesce(D.CubagemNova, R.CubagemFechada)) end
  from (select L.cdVolume, sum(C.qtLinhas) as n, sum(C.qtLinhasAtendidas) as nAtendidas, sum(C.qtAtendida) as ate,
               sum(C.PesoFechado) as PesoFechado, coalesce(sum(C.PesoLinhas), 0) as PesoLinhas,
               max(C.Cubagem) filter (where L.s > 0) as CubagemNova, max(C.Cubagem) filter (where L.s < 0) as CubagemSaiu
        from unnest(pVolumes, pProdutos, pSinais, pAtendidas, pEmbalagens) L (cdVolume, cdProduto, s, ate, emb)
        left join tbProduto P on P.cdProduto = L.cdProduto
        cross join lateral (select (SaidaResumoProdutoNoVolume(L.s, L.ate, L.emb, P.Peso, P.Volume)).*) C
        group by L.cdVolume) D
  where R.cdVolume = D.cdVolume;

  insert into tbSaidaResumoItem as R (cdSaida, cdProduto, qtLinhasVolume, qtSolicitadaVolume, qtAtendidaVolume)
  select D.*
  from (select V.cdSaida, L.cdProduto, sum(C.qtLinhasVolume) as n, sum(C.qtSolicitadaVolume) as sol,
               sum(C.qtAtendidaVolume) as ate
        from unnest(pVolumes, pProdutos, pSinais, pSolicitadas, pAtendidas) L (cdVolume, cdProduto, s, sol, ate)
        join tbSaidaVolumeResumo V on V.cdVolume = L.cdVolume
        cross join lateral (select (SaidaResumoLinhaNoItem(false, V.cdVolumeStatus, L.s, L.s * L.sol::bigint,
                                                           L.s * L.ate::bigint)).*) C
        group by V.cdSaida, L.cdProduto) D
  where (D.n, D.sol, D.ate) <> (0, 0, 0)
  order by D.cdSaida, D.cdProduto
  on conflict (cdSaida, cdProduto) do update
    set qtLinhasVolume = R.qtLinhasVolume + excluded.qtLinhasVolume,
        qtSolicitadaVolume = R.qtSolicitadaVolume + excluded.qtSolicitadaVolume,
        qtAtendidaVolume = R.qtAtendidaVolume + excluded.qtAtendidaVolume;
end
$$;

-- Product lines inserted, updated or deleted: the rows that came and the rows that went (an
-- update that leaves the columns the totals read as they were passes nothing and locks nothing).
create or replace function trSaidaResumoProduto() returns trigger
  language plpgsql
  as $$
begin
  if TG_OP = 'INSERT' then
    perform SaidaResumoProdutos(array_agg(cdVolume), array_agg(cdProduto), array_agg(1), array_agg(qtSolicitada),
                                array_agg(qtAtendida), array_agg(qtEmbalagem))
    from Novas having count(*) > 0;
  elsif TG_OP = 'DELETE' then
    perform SaidaResumoProdutos(array_agg(cdVolume), array_agg(cdProduto), array_agg(-1), array_agg(qtSolicitada),
                                array_agg(qtAtendida), array_agg(qtEmbalagem))
    from Antigas having count(*) > 0;
  else
    -- (a line is one per volume and product: a row that went and came unchanged cancels out)
    perform SaidaResumoProdutos(array_agg(L.cdVolume), array_agg(L.cdProduto), array_agg(L.s), array_agg(L.qtSolicitada),
                                array_agg(L.qtAtendida), array_agg(L.qtEmbalagem))
    from (select N.cdVolume, N.cdProduto, 1 as s, N.qtSolicitada, N.qtAtendida, N.qtEmbalagem
          from Novas N
          where not exists (select 1 from Antigas O
                            where (O.cdVolume, O.cdProduto, O.qtSolicitada, O.qtAtendida, O.qtEmbalagem)
                                  = (N.cdVolume, N.cdProduto, N.qtSolicitada, N.qtAtendida, N.qtEmbalagem))
          union all
          select O.cdVolume, O.cdProduto, -1, O.qtSolicitada, O.qtAtendida, O.qtEmbalagem
          from Antigas O
          where not exists (select 1 from Novas N
                            where (O.cdVolume, O.cdProduto, O.qtSolicitada, O.qtAtendida, O.qtEmbalagem)
                                  = (N.cdVolume, N.cdProduto, N.qtSolicitada, N.qtAtendida, N.qtEmbalagem))) L
    having count(*) > 0;
  end if;
  return null;
end
$$;

-- What a statement changed of an order's items of one product (items, requested units; an item
-- that went counts -1 and its units negated), added to the item and order totals.
create or replace function SaidaResumoItens(pSaidas bigint[], pProdutos bigint[], pItens bigint[],
                                            pSolicitadas bigint[]) returns void
  language plpgsql
  set plan_cache_mode = force_generic_plan
  as $$
begin
  -- (the items of an order being deleted find its rows gone: they went with it)
  insert into tbSaidaResumoItem as R (cdSaida, cdProduto, qtItens, qtSolicitada)
  select L.cdSaida, L.cdProduto, L.n, L.sol
  from unnest(pSaidas, pProdutos, pItens, pSolicitadas) L (cdSaida, cdProduto, n, sol)
  where exists (select 1 from tbSaidaResumo S where S.cdSaida = L.cdSaida)
  order by L.cdSaida, L.cdProduto
  on conflict (cdSaida, cdProduto) do update
    set qtItens = R.qtItens + excluded.qtItens, qtSolicitada = R.qtSolicitada + excluded.qtSolicitada;

  update tbSaidaResumo R
  set qtItens = R.qtItens + D.n, qtSolicitada = R.qtSolicitada + D.sol
  from (select L.cdSaida, sum(L.n) as n, sum(L.sol) as sol
        from unnest(pSaidas, pItens, pSolicitadas) L (cdSaida, n, sol)
        group by L.cdSaida
        having sum(L.n) <> 0 or sum(L.sol) <> 0
        order by L.cdSaida) D
  where R.cdSaida = D.cdSaida;
end
$$;

create or replace function trSaidaResumoItem() returns trigger
  language plpgsql
  as $$
begin
  if TG_OP = 'INSERT' then
    perform SaidaResumoItens(array_agg(cdSaida), array_agg(cdProduto), array_agg(1::bigint), array_agg(qtSolicitada::bigint))
    from Novas having count(*) > 0;
  elsif TG_OP = 'DELETE' then
    perform SaidaResumoItens(array_agg(cdSaida), array_agg(cdProduto), array_agg(-1::bigint),
                             array_agg(-qtSolicitada::bigint))
    from Antigas having count(*) > 0;
  else
    -- (an item is one per order and product: what went and came of one nets to its change)
    perform SaidaResumoItens(array_agg(D.cdSaida), array_agg(D.cdProduto), array_agg(D.n), array_agg(D.sol))
    from (select L.cdSaida, L.cdProduto, sum(L.s) as n, sum(L.s * L.qtSolicitada) as sol
          from (select cdSaida, cdProduto, 1 as s, qtSolicitada from Novas
                union all
                select cdSaida, cdProduto, -1, qtSolicitada from Antigas) L
          group by L.cdSaida, L.cdProduto) D
    where (D.n, D.sol) <> (0, 0)
    having count(*) > 0;
  end if;
  return null;
end
$$;

-- Orders: a new order gets its total row, a change of date, status or load is copied into it, and a
-- deleted order's rows go (its items and volumes went before it, taking their figures along).
create or replace function trSaidaResumoSaida() returns trigger
  language plpgsql
  as $$
declare
  vSairam boolean := false; -- an order given another code (it has no items or volumes then)
  vDatas  boolean := false; -- an order given another date
begin
  if TG_OP = 'DELETE' then
    delete from tbSaidaResumoItem R using Antigas O where R.cdSaida = O.cdSaida;
    delete from tbSaidaResumo R using Antigas O where R.cdSaida = O.cdSaida;
    return null;
  end if;
  if TG_OP = 'INSERT' then
    insert into tbSaidaResumo (cdSaida, dtSaida, cdSaidaStatus, cdCarga)
    select N.cdSaida, N.dtSaida, N.cdSaidaStatus, N.cdCarga
    from Novas N
    order by N.cdSaida;
    return null;
  end if;
  select coalesce(bool_or(N.cdSaida is null), false), coalesce(bool_or(O.dtSaida <> N.dtSaida), false)
    into vSairam, vDatas
  from Antigas O
  full join Novas N on N.cdSaida = O.cdSaida;
  if vSairam then
    delete from tbSaidaResumoItem R
    using Antigas O
    where R.cdSaida = O.cdSaida and not exists (select 1 from Novas N where N.cdSaida = O.cdSaida);
    delete from tbSaidaResumo R
    using Antigas O
    where R.cdSaida = O.cdSaida and not exists (select 1 from Novas N where N.cdSaida = O.cdSaida);
  end if;
  insert into tbSaidaResumo as R (cdSaida, dtSaida, cdSaidaStatus, cdCarga)
  select N.cdSaida, N.dtSaida, N.cdSaidaStatus, N.cdCarga
  from Novas N
  left join Antigas O on O.cdSaida = N.cdSaida
  where O.cdSaida is null
     or (O.dtSaida, O.cdSaidaStatus, O.cdCarga) is distinct from (N.dtSaida, N.cdSaidaStatus, N.cdCarga)
  order by N.cdSaida
  on conflict (cdSaida) do update
    set dtSaida = excluded.dtSaida, cdSaidaStatus = excluded.cdSaidaStatus, cdCarga = excluded.cdCarga;
  if vDatas then
    -- a new date reaches the checking rows of the order's volumes
    update tbSaidaResumoConferencia C
    set dtSaida = N.dtSaida
    from Novas N
    join Antigas O on O.cdSaida = N.cdSaida and O.dtSaida <> N.dtSaida
    join tbSaidaVolumeResumo V on V.cdSaida = N.cdSaida
    where C.cdVolume = V.cdVolume and C.dtSaida is distinct from N.dtSaida;
  end if;
  return null;
end
$$;

-- Volumes coming (pSinal 1: their total rows are made) or going (-1: their rows go, with what
-- they still count); their orders count them.
create or replace function SaidaResumoVolumes(pVolumes bigint[], pSaidas bigint[], pStatus integer[],
                                              pCaixaTipos integer[], pSinal integer) returns void
  language plpgsql
  set plan_cache_mode = force_generic_plan
  as $$
begin
  if pSinal > 0 then
    insert into tbSaidaVolumeResumo (cdVolume, cdSaida, cdVolumeStatus, cdCaixaTipo)
    select V.cdVolume, V.cdSaida, V.cdVolumeStatus, V.cdCaixaTipo
    from unnest(pVolumes, pSaidas, pStatus, pCaixaTipos) V (cdVolume, cdSaida, cdVolumeStatus, cdCaixaTipo)
    order by V.cdVolume;
    update tbSaidaResumo R
    set qtVolumes = R.qtVolumes + D.n, qtVolumesCancelados = R.qtVolumesCancelados + D.c
    from (select V.cdSaida, sum(C.qtVolumes) as n, sum(C.qtVolumesCancelados) as c
          from unnest(pSaidas, pStatus) V (cdSaida, cdVolumeStatus)
          cross join lateral (select (SaidaResumoVolumeNoPedido(V.cdVolumeStatus, 1, 0, 0)).*) C
          group by V.cdSaida
          order by V.cdSaida) D
    where R.cdSaida = D.cdSaida;
  else
    with Saiu as (
      delete from tbSaidaVolumeResumo R
      where R.cdVolume = any (pVolumes)
      returning R.cdSaida, R.cdVolumeStatus, R.qtLinhasLote, R.qtAtendidaLote
    )
    update tbSaidaResumo R
    set qtVolumes = R.qtVolumes + D.n, qtVolumesCancelados = R.qtVolumesCancelados + D.c,
        qtLinhasLote = R.qtLinhasLote + D.nLote, qtAtendidaPendente = R.qtAtendidaPendente + D.a1,
        qtAtendidaConferida = R.qtAtendidaConferida + D.a2, qtAtendidaExpedida = R.qtAtendidaExpedida + D.a3,
        qtAtendidaReconferida = R.qtAtendidaReconferida + D.a4, qtAtendidaCancelada = R.qtAtendidaCancelada + D.a5
    from (select S.cdSaida, sum(C.qtVolumes) as n, sum(C.qtVolumesCancelados) as c, sum(C.qtLinhasLote) as nLote,
                 sum(C.qtAtendidaPendente) as a1, sum(C.qtAtendidaConferida) as a2, sum(C.qtAtendidaExpedida) as a3,
                 sum(C.qtAtendidaReconferida) as a4, sum(C.qtAtendidaCancelada) as a5
          from Saiu S
          cross join lateral (select (SaidaResumoVolumeNoPedido(S.cdVolumeStatus, -1, -S.qtLinhasLote,
                                                                -S.qtAtendidaLote)).*) C
          group by S.cdSaida
          order by S.cdSaida) D
    where R.cdSaida = D.cdSaida;
  end if;
end
$$;

-- The lines of volumes given another order, or another stage where an item counts it apart (not
-- yet checked, cancelled, the others), leave the items of the order and stage they counted
-- under and join those of the new ones (volumes, their orders and statuses before and after).
create or replace function SaidaResumoMoverItens(vVolumes bigint[], vSaidasAntes bigint[], vStatusAntes integer[],
                                                 vSaidas bigint[], vStatus integer[]) returns void
  language plpgsql
  set plan_cache_mode = force_generic_plan
  as $$
begin
  -- items: the lines of the volumes whose order changed, or whose stage changed in what an item
  -- counts (not yet checked, cancelled, the others); a volume dispatched moves none
  insert into tbSaidaResumoItem as R (cdSaida, cdProduto, qtLinhasVolume, qtSolicitadaVolume, qtAtendidaVolume,
                                      qtLinhasLote, qtSolicitadaLote, qtSolicitadaLotePendente,
                                      qtSolicitadaLoteCancelada, qtAtendidaLotePendente, qtAtendidaLoteConferida)
  select D.*
  from (select M.cdSaida, Ln.cdProduto, sum(C.qtLinhasVolume) as nv, sum(C.qtSolicitadaVolume) as solv,
               sum(C.qtAtendidaVolume) as atev, sum(C.qtLinhasLote) as nl, sum(C.qtSolicitadaLote) as soll,
               sum(C.qtSolicitadaLotePendente) as sollPend, sum(C.qtSolicitadaLoteCancelada) as sollCanc,
               sum(C.qtAtendidaLotePendente) as atelPend, sum(C.qtAtendidaLoteConferida) as atelConf
        from (select V.cdVolume, Lado.cdSaida, Lado.cdVolumeStatus, Lado.s
              from unnest(vVolumes, vSaidasAntes, vStatusAntes, vSaidas, vStatus)
                     V (cdVolume, SaidaAntes, StatusAntes, Saida, Status)
              cross join lateral (values (V.SaidaAntes, V.StatusAntes, -1),
                                         (V.Saida, V.Status, 1)) Lado (cdSaida, cdVolumeStatus, s)
              where V.SaidaAntes <> V.Saida or SaidaResumoEtapaItem(V.StatusAntes) <> SaidaResumoEtapaItem(V.Status)) M
        cross join lateral (
          select false as Lote, Vp.cdProduto, Vp.qtSolicitada as sol, Vp.qtAtendida as ate
          from tbSaidaVolumeProduto Vp
          where Vp.cdVolume = M.cdVolume
          union all
          select true, Lt.cdProduto, Vl.qtSolicitada, Vl.qtAtendida
          from tbSaidaVolumeLote Vl
          join tbLote Lt on Lt.cdLote = Vl.cdLote
          where Vl.cdVolume = M.cdVolume) Ln
        cross join lateral (select (SaidaResumoLinhaNoItem(Ln.Lote, M.cdVolumeStatus, M.s, M.s * Ln.sol,
                                                           M.s * Ln.ate)).*) C
        group by M.cdSaida, Ln.cdProduto) D
  where (D.nv, D.solv, D.atev, D.nl, D.soll, D.sollPend, D.sollCanc, D.atelPend, D.atelConf)
        <> (0, 0, 0, 0, 0, 0, 0, 0, 0)
  order by D.cdSaida, D.cdProduto
  on conflict (cdSaida, cdProduto) do update
    set qtLinhasVolume = R.qtLinhasVolume + excluded.qtLinhasVolume,
        qtSolicitadaVolume = R.qtSolicitadaVolume + excluded.qtSolicitadaVolume,
        qtAtendidaVolume = R.qtAtendidaVolume + excluded.qtAtendidaVolume,
        qtLinhasLote = R.qtLinhasLote + excluded.qtLinhasLote,
        qtSolicitadaLote = R.qtSolicitadaLote + excluded.qtSolicitadaLote,
        qtSolicitadaLotePendente = R.qtSolicitadaLotePendente + excluded.qtSolicitadaLotePendente,
        qtSolicitadaLoteCancelada = R.qtSolicitadaLoteCancelada + excluded.qtSolicitadaLoteCancelada,
        qtAtendidaLotePendente = R.qtAtendidaLotePendente + excluded.qtAtendidaLotePendente,
        qtAtendidaLoteConferida = R.qtAtendidaLoteConferida + excluded.qtAtendidaLoteConferida;
end
$$;

create or replace function trSaidaResumoVolume() returns trigger
  language plpgsql
  as $$
declare
  vSairam      boolean;
  vVieram      boolean;
  vMudaram     boolean;
  vOutraSaida  boolean; -- a volume given to another order
  vItens       boolean;
  vPedidos     boolean; -- a volume given to another order or stage
  vVolumes     bigint[];
  vSaidasAntes bigint[];
  vStatusAntes integer[];
  vSaidas      bigint[];
  vStatus      integer[];
begin
  if TG_OP = 'INSERT' then
    perform SaidaResumoVolumes(array_agg(cdVolume), array_agg(cdSaida), array_agg(cdVolumeStatus),
                               array_agg(cdCaixaTipo), 1)
    from Novos having count(*) > 0;
  else
    -- one pass over the rows: a code given to another volume (the old code goes and the new one
    -- comes; a volume with lines, history or checking rows cannot change its code), and the
    -- volumes whose order, status or box type changed
    select coalesce(bool_or(N.cdVolume is null), false), coalesce(bool_or(O.cdVolume is null), false),
           coalesce(bool_or((O.cdSaida, O.cdVolumeStatus, O.cdCaixaTipo)
                            is distinct from (N.cdSaida, N.cdVolumeStatus, N.cdCaixaTipo)), false),
           coalesce(bool_or(O.cdSaida <> N.cdSaida), false)
      into vSairam, vVieram, vMudaram, vOutraSaida
    from Antigos O
    full join Novos N on N.cdVolume = O.cdVolume;
    if vSairam then
      perform SaidaResumoVolumes(array_agg(O.cdVolume), array_agg(O.cdSaida), array_agg(O.cdVolumeStatus),
                                 array_agg(O.cdCaixaTipo), -1)
      from Antigos O
      where not exists (select 1 from Novos N where N.cdVolume = O.cdVolume)
      having count(*) > 0;
    end if;
    if vVieram then
      perform SaidaResumoVolumes(array_agg(N.cdVolume), array_agg(N.cdSaida), array_agg(N.cdVolumeStatus),
                                 array_agg(N.cdCaixaTipo), 1)
      from Novos N
      where not exists (select 1 from Antigos O where O.cdVolume = N.cdVolume)
      having count(*) > 0;
    end if;
    if not vMudaram then
      return null;
    end if;
    -- the volumes' total rows, locked first, say under which order and stage their lines count
    select array_agg(R.cdVolume), array_agg(R.cdSaida), array_agg(R.cdVolumeStatus), array_agg(N.cdSaida),
           array_agg(N.cdVolumeStatus),
           coalesce(bool_or(R.cdSaida <> N.cdSaida
                            or SaidaResumoEtapaItem(R.cdVolumeStatus) <> SaidaResumoEtapaItem(N.cdVolumeStatus)), false),
           coalesce(bool_or(R.cdSaida <> N.cdSaida or EtapaVolume(R.cdVolumeStatus) <> EtapaVolume(N.cdVolumeStatus)),
                    false)
      into vVolumes, vSaidasAntes, vStatusAntes, vSaidas, vStatus, vItens, vPedidos
    from (select R.cdVolume, R.cdSaida, R.cdVolumeStatus, R.cdCaixaTipo
          from tbSaidaVolumeResumo R
          join Novos N on N.cdVolume = R.cdVolume
          order by R.cdVolume
          for update of R) R
    join Novos N on N.cdVolume = R.cdVolume
    where (R.cdSaida, R.cdVolumeStatus, R.cdCaixaTipo) is distinct from (N.cdSaida, N.cdVolumeStatus, N.cdCaixaTipo);
    if vVolumes is null then
      return null;
    end if;
    if vItens then
      perform SaidaResumoMoverItens(vVolumes, vSaidasAntes, vStatusAntes, vSaidas, vStatus);
    end if;

    -- orders: the volume counts and the batch lines' served units per stage, from the volume totals
    -- (a change within a stage leaves them as they are)
    if vPedidos then
      update tbSaidaResumo R
      set qtVolumes = R.qtVolumes + D.n, qtVolumesCancelados = R.qtVolumesCancelados + D.c,
          qtLinhasLote = R.qtLinhasLote + D.nLote, qtAtendidaPendente = R.qtAtendidaPendente + D.a1,
          qtAtendidaConferida = R.qtAtendidaConferida + D.a2, qtAtendidaExpedida = R.qtAtendidaExpedida + D.a3,
          qtAtendidaReconferida = R.qtAtendidaReconferida + D.a4, qtAtendidaCancelada = R.qtAtendidaCancelada + D.a5
      from (select L.cdSaida, sum(C.qtVolumes) as n, sum(C.qtVolumesCancelados) as c, sum(C.qtLinhasLote) as nLote,
                   sum(C.qtAtendidaPendente) as a1, sum(C.qtAtendidaConferida) as a2, sum(C.qtAtendidaExpedida) as a3,
                   sum(C.qtAtendidaReconferida) as a4, sum(C.qtAtendidaCancelada) as a5
            from Novos N
            join tbSaidaVolumeResumo V on V.cdVolume = N.cdVolume
            cross join lateral (values (V.cdSaida, V.cdVolumeStatus, -1), (N.cdSaida, N.cdVolumeStatus, 1))
                                 L (cdSaida, cdVolumeStatus, s)
            cross join lateral (select (SaidaResumoVolumeNoPedido(L.cdVolumeStatus, L.s, L.s * V.qtLinhasLote,
                                                                  L.s * V.qtAtendidaLote)).*) C
            where V.cdSaida <> N.cdSaida or EtapaVolume(V.cdVolumeStatus) <> EtapaVolume(N.cdVolumeStatus)
            group by L.cdSaida
            order by L.cdSaida) D
      where R.cdSaida = D.cdSaida and (D.n, D.c, D.nLote, D.a1, D.a2, D.a3, D.a4, D.a5) <> (0, 0, 0, 0, 0, 0, 0, 0);
    end if;

    update tbSaidaVolumeResumo R
    set cdSaida = N.cdSaida, cdVolumeStatus = N.cdVolumeStatus, cdCaixaTipo = N.cdCaixaTipo
    from Novos N
    where R.cdVolume = N.cdVolume
      and (R.cdSaida, R.cdVolumeStatus, R.cdCaixaTipo) is distinct from (N.cdSaida, N.cdVolumeStatus, N.cdCaixaTipo);

    -- a volume given to another order takes that order's date to its checking rows
    if vOutraSaida then
      update tbSaidaResumoConferencia C
      set dtSaida = S.dtSaida
      from Antigos O
      join Novos N on N.cdVolume = O.cdVolume and N.cdSaida <> O.cdSaida
      join tbSaidaResumo S on S.cdSaida = N.cdSaida
      where C.cdVolume = N.cdVolume and C.dtSaida is distinct from S.dtSaida;
    end if;
  end if;
  return null;
end
$$;

-- A volume being deleted takes its lines out of the totals and its row away before its lines
-- go with it: the statement triggers of the lines deleted in cascade run only after the
-- volume's own, and they find the volume's row gone.
create or replace function trSaidaResumoVolumeExclusao() returns trigger
  language plpgsql
  as $$
begin
  -- the volume's row before its lines are read (a statement changing them holds it)
  perform 1 from tbSaidaVolumeResumo R where R.cdVolume = old.cdVolume for update;
  perform SaidaResumoProdutos(array_agg(Vp.cdVolume), array_agg(Vp.cdProduto), array_agg(-1), array_agg(Vp.qtSolicitada),
                              array_agg(Vp.qtAtendida), array_agg(Vp.qtEmbalagem))
  from tbSaidaVolumeProduto Vp
  where Vp.cdVolume = old.cdVolume
  having count(*) > 0;
  perform SaidaResumoLotes(array_agg(Vl.cdVolume), array_agg(Vl.cdLote), null, array_agg(-1::bigint),
                           array_agg(-Vl.qtSolicitada::bigint), array_agg(-Vl.qtAtendida::bigint))
  from tbSaidaVolumeLote Vl
  where Vl.cdVolume = old.cdVolume
  having count(*) > 0;
  perform SaidaResumoVolumes(array[old.cdVolume], array[old.cdSaida], array[old.cdVolumeStatus], array[old.cdCaixaTipo],
                             -1);
  return old;
end
$$;

create trigger trSaidaResumoVolumeInclusao after insert on tbSaidaVolume
  referencing new table as Novos for each statement execute function trSaidaResumoVolume();
create trigger trSaidaResumoVolumeAlteracao after update on tbSaidaVolume
  referencing old table as Antigos new table as Novos for each statement execute function trSaidaResumoVolume();
create trigger trSaidaResumoVolumeExclusao before delete on tbSaidaVolume
  for each row execute function trSaidaResumoVolumeExclusao();

-- A batch given to another product: its lines leave the old product's items and join the new
-- one's, under the stage their volumes hold. The batches' rows are locked for update first (a
-- session adding a line of one holds a share of its key through the line's key check: it
-- finishes first, or comes later and reads the new product), then their lines (a session
-- changing one holds it), and only then are the lines read, in a statement of their own; the
-- volumes' rows are locked before their stage is read.
create or replace function trSaidaResumoLoteProduto() returns trigger
  language plpgsql
  as $$
declare
  vLotes integer[];
begin
  select array_agg(N.cdLote order by N.cdLote) into vLotes
  from Novos N
  join Antigos O on O.cdLote = N.cdLote
  where O.cdProduto <> N.cdProduto;
  if vLotes is null then
    return null;
  end if;
  perform 1 from tbLote Lt where Lt.cdLote = any (vLotes) order by Lt.cdLote for update;
  perform 1 from tbSaidaVolumeLote Vl where Vl.cdLote = any (vLotes) for share;
  perform SaidaResumoLotes(array_agg(Vl.cdVolume), array_agg(Vl.cdLote), array_agg(P.cdProduto), array_agg(P.s::bigint),
                           array_agg(P.s * Vl.qtSolicitada::bigint), array_agg(P.s * Vl.qtAtendida::bigint))
  from Novos N
  join Antigos O on O.cdLote = N.cdLote and O.cdProduto <> N.cdProduto
  cross join lateral (values (O.cdProduto, -1), (N.cdProduto, 1)) P (cdProduto, s)
  join tbSaidaVolumeLote Vl on Vl.cdLote = N.cdLote
  having count(*) > 0;
  return null;
end
$$;

create trigger trSaidaResumoLoteProduto after update on tbLote
  referencing old table as Antigos new table as Novos for each statement execute function trSaidaResumoLoteProduto();

-- A product given another volume or weight: the measures of every volume with a line of it are
-- looked up again from their lines. The products' rows are locked for update first (a session
-- adding lines of the product holds a share of its row through their key check: it finishes
-- first, or comes later and reads the new measures), then the volumes' rows in key order, and
-- only then are the lines read, in a statement of its own.
create or replace function trSaidaResumoProdutoMedidas() returns trigger
  language plpgsql
  as $$
declare
  vProdutos bigint[];
  vVolumes  bigint[];
begin
  select array_agg(N.cdProduto order by N.cdProduto) into vProdutos
  from Novos N
  join Antigos O on O.cdProduto = N.cdProduto
  where O.Volume is distinct from N.Volume or O.Peso is distinct from N.Peso;
  if vProdutos is null then
    return null;
  end if;
  perform 1 from tbProduto P where P.cdProduto = any (vProdutos) order by P.cdProduto for update;
  select array_agg(R.cdVolume) into vVolumes
  from (select R.cdVolume
        from tbSaidaVolumeResumo R
        where R.cdVolume in (select Vp.cdVolume from tbSaidaVolumeProduto Vp where Vp.cdProduto = any (vProdutos))
        order by R.cdVolume
        for update of R) R;
  update tbSaidaVolumeResumo R
  set CubagemFechada = M.Cubagem, PesoFechado = M.PesoFechado, PesoLinhas = M.PesoLinhas
  from (select Vp.cdVolume, coalesce(max(C.Cubagem), 0) as Cubagem, coalesce(sum(C.PesoFechado), 0) as PesoFechado,
               coalesce(sum(C.PesoLinhas), 0) as PesoLinhas
        from tbSaidaVolumeProduto Vp
        left join tbProduto P on P.cdProduto = Vp.cdProduto
        cross join lateral (select (SaidaResumoProdutoNoVolume(1, Vp.qtAtendida, Vp.qtEmbalagem, P.Peso, P.Volume)).*) C
        where Vp.cdVolume = any (vVolumes)
        group by Vp.cdVolume) M
  where R.cdVolume = M.cdVolume
    and (R.CubagemFechada, R.PesoFechado, R.PesoLinhas) is distinct from (M.Cubagem, M.PesoFechado, M.PesoLinhas);
  return null;
end
$$;

create trigger trSaidaResumoProdutoMedidas after update on tbProduto
  referencing old table as Antigos new table as Novos for each statement execute function trSaidaResumoProdutoMedidas();

-- History rows added (pSinais 1) or taken away (-1). Processed and printed rows (1, 2) are
-- counted per volume; when a volume's count leaves or reaches 0 its checking rows learn it.
-- Checking rows (5 start, 6 end) and re-check rows (102): the rows taken away clear their
-- moment or mark first, the rows added set theirs (an update does both); a volume and user's
-- row left empty goes.
create or replace function SaidaResumoHistorico(pVolumes bigint[], pStatus integer[], pUsuarios integer[],
                                                pDatasHoras timestamp[], pSinais integer[]) returns void
  language plpgsql
  set plan_cache_mode = force_generic_plan
  as $$
begin
  with D as (
    select H.cdVolume, sum(H.s) as n
    from unnest(pVolumes, pStatus, pSinais) H (cdVolume, cdVolumeStatus, s)
    where H.cdVolumeStatus in (1, 2)
    group by H.cdVolume
    having sum(H.s) <> 0
    order by H.cdVolume
  ), Contado as (
    update tbSaidaVolumeResumo R
    set qtProcessamento = R.qtProcessamento + D.n
    from D
    where R.cdVolume = D.cdVolume
    returning R.cdVolume, R.qtProcessamento as Depois, R.qtProcessamento - D.n as Antes
  )
  update tbSaidaResumoConferencia C
  set SemProcessamento = (A.Depois = 0)
  from Contado A
  where C.cdVolume = A.cdVolume and (A.Depois = 0) <> (A.Antes = 0);

  with Saiu as (
    select H.cdVolume, H.cdUsuario, bool_or(H.cdVolumeStatus = 5) as Inicio, bool_or(H.cdVolumeStatus = 6) as Fim,
           bool_or(H.cdVolumeStatus = 102) as Reconferido
    from unnest(pVolumes, pStatus, pUsuarios, pSinais) H (cdVolume, cdVolumeStatus, cdUsuario, s)
    where H.s < 0 and H.cdVolumeStatus in (5, 6, 102)
    group by H.cdVolume, H.cdUsuario
    order by H.cdVolume, H.cdUsuario
  )
  update tbSaidaResumoConferencia R
  set DataHoraInicio = case when S.Inicio then null else R.DataHoraInicio end,
      DataHoraFim = case when S.Fim then null else R.DataHoraFim end,
      Reconferido = R.Reconferido and not S.Reconferido
  from Saiu S
  where R.cdVolume = S.cdVolume and R.cdUsuario = S.cdUsuario;

  insert into tbSaidaResumoConferencia as R (cdVolume, cdUsuario, DataHoraInicio, DataHoraFim, Reconferido,
                                             SemProcessamento, dtSaida)
  select H.cdVolume, H.cdUsuario, max(H.DataHora) filter (where H.cdVolumeStatus = 5),
         max(H.DataHora) filter (where H.cdVolumeStatus = 6), bool_or(H.cdVolumeStatus = 102),
         coalesce(bool_and(V.qtProcessamento = 0), false), max(S.dtSaida)
  from unnest(pVolumes, pStatus, pUsuarios, pDatasHoras, pSinais) H (cdVolume, cdVolumeStatus, cdUsuario, DataHora, s)
  left join tbSaidaVolumeResumo V on V.cdVolume = H.cdVolume
  left join tbSaidaResumo S on S.cdSaida = V.cdSaida
  where H.s > 0 and H.cdVolumeStatus in (5, 6, 102)
  group by H.cdVolume, H.cdUsuario
  order by H.cdVolume, H.cdUsuario
  on conflict (cdVolume, cdUsuario) do update
    set DataHoraInicio = coalesce(excluded.DataHoraInicio, R.DataHoraInicio),
        DataHoraFim = coalesce(excluded.DataHoraFim, R.DataHoraFim),
        Reconferido = R.Reconferido or excluded.Reconferido;

  delete from tbSaidaResumoConferencia R
  using unnest(pVolumes, pUsuarios, pSinais) H (cdVolume, cdUsuario, s)
  where H.s < 0 and R.cdVolume = H.cdVolume and R.cdUsuario = H.cdUsuario and R.DataHoraInicio is null
    and R.DataHoraFim is null and not R.Reconferido and R.qtErros = 0;
end
$$;

create or replace function trSaidaResumoHistorico() returns trigger
  language plpgsql
  as $$
begin
  if TG_OP = 'INSERT' then
    perform SaidaResumoHistorico(array_agg(cdVolume), array_agg(cdVolumeStatus), array_agg(cdUsuario),
                                 array_agg(DataHora), array_agg(1))
    from Novas where cdVolumeStatus in (1, 2, 5, 6, 102) having count(*) > 0;
  elsif TG_OP = 'DELETE' then
    perform SaidaResumoHistorico(array_agg(cdVolume), array_agg(cdVolumeStatus), array_agg(cdUsuario),
                                 array_agg(DataHora), array_agg(-1))
    from Antigas where cdVolumeStatus in (1, 2, 5, 6, 102) having count(*) > 0;
  else
    perform SaidaResumoHistorico(array_agg(cdVolume), array_agg(cdVolumeStatus), array_agg(cdUsuario),
                                 array_agg(DataHora), array_agg(s))
    from (select cdVolume, cdVolumeStatus, cdUsuario, DataHora, -1 as s from Antigas
          union all
          select cdVolume, cdVolumeStatus, cdUsuario, DataHora, 1 from Novas) H
    where cdVolumeStatus in (1, 2, 5, 6, 102)
    having count(*) > 0;
  end if;
  return null;
end
$$;

-- Checking errors (volume, user) recorded (pSinais 1) or taken away (-1).
create or replace function SaidaResumoErros(pVolumes bigint[], pUsuarios integer[], pSinais integer[]) returns void
  language plpgsql
  set plan_cache_mode = force_generic_plan
  as $$
begin
  insert into tbSaidaResumoConferencia as R (cdVolume, cdUsuario, qtErros, SemProcessamento, dtSaida)
  select D.cdVolume, D.cdUsuario, D.n, coalesce(V.qtProcessamento = 0, false), S.dtSaida
  from (select E.cdVolume, E.cdUsuario, sum(E.s) as n
        from unnest(pVolumes, pUsuarios, pSinais) E (cdVolume, cdUsuario, s)
        group by E.cdVolume, E.cdUsuario) D
  left join tbSaidaVolumeResumo V on V.cdVolume = D.cdVolume
  left join tbSaidaResumo S on S.cdSaida = V.cdSaida
  where D.n <> 0
  order by D.cdVolume, D.cdUsuario
  on conflict (cdVolume, cdUsuario) do update set qtErros = R.qtErros + excluded.qtErros;

  delete from tbSaidaResumoConferencia R
  using unnest(pVolumes, pUsuarios, pSinais) E (cdVolume, cdUsuario, s)
  where E.s < 0 and R.cdVolume = E.cdVolume and R.cdUsuario = E.cdUsuario and R.DataHoraInicio is null
    and R.DataHoraFim is null and not R.Reconferido and R.qtErros = 0;
end
$$;

create or replace function trSaidaResumoErro() returns trigger
  language plpgsql
  as $$
begin
  if TG_OP = 'INSERT' then
    perform SaidaResumoErros(array_agg(cdVolume), array_agg(cdUsuario), array_agg(1)) from Novas having count(*) > 0;
  elsif TG_OP = 'DELETE' then
    perform SaidaResumoErros(array_agg(cdVolume), array_agg(cdUsuario), array_agg(-1)) from Antigas having count(*) > 0;
  else
    perform SaidaResumoErros(array_agg(cdVolume), array_agg(cdUsuario), array_agg(s))
    from (select cdVolume, cdUsuario, -1 as s from Antigas union all select cdVolume, cdUsuario, 1 from Novas) E
    having count(*) > 0;
  end if;
  return null;
end
$$;

-- The statement triggers of the rows the totals sum (the volumes' are above): the rows a
-- statement inserted are its transition table Novas, the rows it deleted Antigas, an update has
-- both; each trigger function is named after its triggers.
do $$
declare
  vGatilho record;
begin
  for vGatilho in
    select G.Tabela, G.Funcao
    from (values ('tbSaidaVolumeLote', 'trSaidaResumoLote'), ('tbSaidaVolumeProduto', 'trSaidaResumoProduto'),
                 ('tbSaidaProduto', 'trSaidaResumoItem'), ('tbSaida', 'trSaidaResumoSaida'),
                 ('tbSaidaVolumeHistorico', 'trSaidaResumoHistorico'),
                 ('tbSaidaVolumeErroConferencia', 'trSaidaResumoErro'))
           G (Tabela, Funcao)
  loop
    execute format('create trigger %1$sInclusao after insert on %2$s referencing new table as Novas'
                   ' for each statement execute function %1$s()', vGatilho.Funcao, vGatilho.Tabela);
    execute format('create trigger %1$sAlteracao after update on %2$s referencing old table as Antigas new table as Novas'
                   ' for each statement execute function %1$s()', vGatilho.Funcao, vGatilho.Tabela);
    execute format('create trigger %1$sExclusao after delete on %2$s referencing old table as Antigas'
                   ' for each statement execute function %1$s()', vGatilho.Funcao, vGatilho.Tabela);
  end loop;
end
$$;

-- Every total again from the rows under it (after a bulk load, or a truncation), written in
-- key order: the rows of a period lie together, as the triggers leave them (codes grow with
-- time).
create or replace function SaidaResumoRecalcular() returns void
  language plpgsql
  as $$
begin
  truncate tbSaidaResumo, tbSaidaResumoItem, tbSaidaVolumeResumo, tbSaidaResumoConferencia;

  insert into tbSaidaVolumeResumo (cdVolume, cdSaida, cdVolumeStatus, cdCaixaTipo, qtLinhas, qtLinhasAtendidas,
                                   qtAtendida, qtLinhasLote, qtAtendidaLote, qtProcessamento, CubagemFechada,
                                   PesoFechado, PesoLinhas)
  select V.cdVolume, V.cdSaida, V.cdVolumeStatus, V.cdCaixaTipo, coalesce(P.n, 0), coalesce(P.nAtendidas, 0),
         coalesce(P.ate, 0), coalesce(L.n, 0), coalesce(L.ate, 0), coalesce(H.n, 0), coalesce(P.Cubagem, 0),
         coalesce(P.PesoFechado, 0), coalesce(P.PesoLinhas, 0)
  from tbSaidaVolume V
  left join (select cdVolume, count(*) as n from tbSaidaVolumeHistorico where cdVolumeStatus in (1, 2)
             group by cdVolume) H on H.cdVolume = V.cdVolume
  left join (select Vp.cdVolume, sum(C.qtLinhas) as n, sum(C.qtLinhasAtendidas) as nAtendidas, sum(C.qtAtendida) as ate,
                    max(C.Cubagem) as Cubagem, sum(C.PesoFechado) as PesoFechado, sum(C.PesoLinhas) as PesoLinhas
             from tbSaidaVolumeProduto Vp
             left join tbProduto Prd on Prd.cdProduto = Vp.cdProduto
             cross join lateral (select (SaidaResumoProdutoNoVolume(1, Vp.qtAtendida, Vp.qtEmbalagem, Prd.Peso,
                                                                    Prd.Volume)).*) C
             group by Vp.cdVolume) P on P.cdVolume = V.cdVolume
  left join (select cdVolume, count(*) as n, sum(qtAtendida) as ate
             from tbSaidaVolumeLote group by cdVolume) L on L.cdVolume = V.cdVolume
  order by V.cdVolume;

  insert into tbSaidaResumoItem (cdSaida, cdProduto, qtItens, qtSolicitada, qtLinhasVolume, qtSolicitadaVolume,
                                 qtAtendidaVolume, qtLinhasLote, qtSolicitadaLote, qtSolicitadaLotePendente,
                                 qtSolicitadaLoteCancelada, qtAtendidaLotePendente, qtAtendidaLoteConferida)
  select L.cdSaida, L.cdProduto, sum(L.n), sum(L.sol), sum(C.qtLinhasVolume), sum(C.qtSolicitadaVolume),
         sum(C.qtAtendidaVolume), sum(C.qtLinhasLote), sum(C.qtSolicitadaLote), sum(C.qtSolicitadaLotePendente),
         sum(C.qtSolicitadaLoteCancelada), sum(C.qtAtendidaLotePendente), sum(C.qtAtendidaLoteConferida)
  from (select Sp.cdSaida, Sp.cdProduto, 1 as n, Sp.qtSolicitada as sol, null::boolean as Lote, null::integer as Status,
               null::integer as Solicitada, null::integer as Atendida
        from tbSaidaProduto Sp
        union all
        select V.cdSaida, Vp.cdProduto, 0, 0, false, V.cdVolumeStatus, Vp.qtSolicitada, Vp.qtAtendida
        from tbSaidaVolumeProduto Vp
        join tbSaidaVolume V on V.cdVolume = Vp.cdVolume
        union all
        select V.cdSaida, Lt.cdProduto, 0, 0, true, V.cdVolumeStatus, Vl.qtSolicitada, Vl.qtAtendida
        from tbSaidaVolumeLote Vl
        join tbSaidaVolume V on V.cdVolume = Vl.cdVolume
        join tbLote Lt on Lt.cdLote = Vl.cdLote) L
  -- (an item is no line: it gives its lines' figures nothing)
  cross join lateral (select (SaidaResumoLinhaNoItem(L.Lote, L.Status, case when L.Lote is null then 0 else 1 end,
                                                     coalesce(L.Solicitada, 0), coalesce(L.Atendida, 0))).*) C
  group by L.cdSaida, L.cdProduto
  order by L.cdSaida, L.cdProduto;

  insert into tbSaidaResumo (cdSaida, dtSaida, cdSaidaStatus, cdCarga, qtItens, qtSolicitada, qtVolumes,
                             qtVolumesCancelados, qtLinhasLote, qtAtendidaPendente, qtAtendidaConferida,
                             qtAtendidaExpedida, qtAtendidaReconferida, qtAtendidaCancelada)
  select S.cdSaida, S.dtSaida, S.cdSaidaStatus, S.cdCarga, coalesce(I.n, 0), coalesce(I.sol, 0), coalesce(V.n, 0),
         coalesce(V.c, 0), coalesce(V.nLote, 0), coalesce(V.a1, 0), coalesce(V.a2, 0), coalesce(V.a3, 0),
         coalesce(V.a4, 0), coalesce(V.a5, 0)
  from tbSaida S
  left join (select cdSaida, count(*) as n, sum(qtSolicitada) as sol from tbSaidaProduto group by cdSaida) I
    on I.cdSaida = S.cdSaida
  left join (select R.cdSaida, sum(C.qtVolumes) as n, sum(C.qtVolumesCancelados) as c, sum(C.qtLinhasLote) as nLote,
                    sum(C.qtAtendidaPendente) as a1, sum(C.qtAtendidaConferida) as a2, sum(C.qtAtendidaExpedida) as a3,
                    sum(C.qtAtendidaReconferida) as a4, sum(C.qtAtendidaCancelada) as a5
             from tbSaidaVolumeResumo R
             cross join lateral (select (SaidaResumoVolumeNoPedido(R.cdVolumeStatus, 1, R.qtLinhasLote,
                                                                   R.qtAtendidaLote)).*) C
             group by R.cdSaida) V
    on V.cdSaida = S.cdSaida
  order by S.cdSaida;

  insert into tbSaidaResumoConferencia (cdVolume, cdUsuario, DataHoraInicio, DataHoraFim, Reconferido, qtErros,
                                        SemProcessamento, dtSaida)
  select C.cdVolume, C.cdUsuario, max(C.Inicio), max(C.Fim), bool_or(C.Reconferido), sum(C.qtErros),
         coalesce(bool_and(V.qtProcessamento = 0), false), max(S.dtSaida)
  from (select cdVolume, cdUsuario, case when cdVolumeStatus = 5 then DataHora end as Inicio,
               case when cdVolumeStatus = 6 then DataHora end as Fim, cdVolumeStatus = 102 as Reconferido,
               0 as qtErros
        from tbSaidaVolumeHistorico
        where cdVolumeStatus in (5, 6, 102)
        union all
        select cdVolume, cdUsuario, null, null, false, 1
        from tbSaidaVolumeErroConferencia) C
  left join tbSaidaVolumeResumo V on V.cdVolume = C.cdVolume
  left join tbSaidaResumo S on S.cdSaida = V.cdSaida
  group by C.cdVolume, C.cdUsuario
  order by C.cdVolume, C.cdUsuario;
end
$$;

create or replace function trSaidaResumoTruncar() returns trigger
  language plpgsql
  as $$
begin
  perform SaidaResumoRecalcular();
  return null;
end
$$;

do $$
declare
  vTabela text;
begin
  foreach vTabela in array array['tbSaida', 'tbSaidaProduto', 'tbSaidaVolume', 'tbSaidaVolumeProduto', 'tbSaidaVolumeLote',
                                 'tbSaidaVolumeHistorico', 'tbSaidaVolumeErroConferencia', 'tbLote'] loop
    execute format('create trigger trSaidaResumoTruncar after truncate on %s'
                   ' for each statement execute function trSaidaResumoTruncar()', vTabela);
  end loop;
end
$$;

-- The triggers above off (pLigados false, for a bulk load) or on again. Turning them on does
-- not recount: call SaidaResumoRecalcular() after the load.
create or replace function SaidaResumoGatilhos(pLigados boolean) returns void
  language plpgsql
  as $$
declare
  vGatilho record;
begin
  for vGatilho in
    select T.tgrelid::regclass as Tabela, T.tgname as Nome
    from pg_trigger T
    where not T.tgisinternal and T.tgname like 'trsaidaresumo%'
    order by T.tgrelid, T.tgname
  loop
    execute format('alter table %s %s trigger %I', vGatilho.Tabela, case when pLigados then 'enable' else 'disable' end,
                   vGatilho.Nome);
  end loop;
end
$$;

-- Service level per order (the outbound movement lists; see 131): the orders' items and the
-- served units of their volumes in dispatch, loaded, in transit or delivered (stage 3) are
-- their totals kept above, looked up per order.
create or replace function AtendimentoSaida(pCdCliente integer, pCdSaidaTipo integer, pCdSaidaStatus integer,
                                            pCdRotaInicial integer, pCdRotaFinal integer,
                                            pDataInicial text, pDataFinal text)
returns table (CdSaida bigint, CdCliente integer, NmCliente varchar, DtSaida text, nmSaidaStatus varchar,
               Dia date, QtSolicitada integer, QtAtendida integer, PercAtendimento numeric(18, 2))
language sql stable
as $$
  select Sai.cdSaida, Sai.cdCliente, Cli.nmCliente, to_char(Sai.dtSaida, 'DD-MM-YYYY'), Sts.nmSaidaStatus,
         cast(Sai.dtSaida as date), cast(Res.qtSolicitada as integer), cast(Res.qtAtendidaExpedida as integer),
         cast(case when Res.qtSolicitada = 0 then 0
                   else round(100.0 * Res.qtAtendidaExpedida / Res.qtSolicitada, 2) end as numeric(18, 2))
  from tbSaida Sai
  join tbCliente Cli on Cli.cdCliente = Sai.cdCliente
  join tbSaidaStatus Sts on Sts.cdSaidaStatus = Sai.cdSaidaStatus
  join tbSaidaResumo Res on Res.cdSaida = Sai.cdSaida
  where Sai.dtSaida >= cast(pDataInicial as date) and Sai.dtSaida < cast(pDataFinal as date) + 1
    and (pCdCliente = 0 or Sai.cdCliente = pCdCliente)
    and (pCdSaidaTipo = 0 or Sai.cdSaidaTipo = pCdSaidaTipo)
    and (pCdSaidaStatus = 0 or Sai.cdSaidaStatus = pCdSaidaStatus)
    and (pCdRotaInicial = 0 or Cli.cdRota >= pCdRotaInicial)
    and (pCdRotaFinal = 0 or Cli.cdRota <= pCdRotaFinal)
    and Res.qtItens > 0
$$;

-- A load as the searches show it (see 100): its orders that are not cancelled and have a volume
-- that is not cancelled, and those volumes, counted from the orders' kept totals.
create or replace view vwCargaResumo as
select crg.cdCarga, crg.cdCargaStatus, sta.nmCargaStatus, crg.cdRota, rot.nmRota, crg.cdMotorista, mot.nmMotorista,
       crg.cdCaminhao, cam.nmCaminhao, cam.Placa, tra.cdTransportadora, tra.nmTransportadora,
       coalesce(qtd.qtSaidas, 0) as qtSaidas, coalesce(qtd.qtVolumes, 0) as qtVolumes, crg.dtInicial, crg.dtFinal,
       coalesce(crg.VolumeCarga, 0) as VolumeCarga, coalesce(crg.PesoCarga, 0) as PesoCarga,
       coalesce(crg.VolumeCaminhao, 0) as VolumeCaminhao, coalesce(crg.CapacidadeCaminhao, 0) as CapacidadeCaminhao
from tbCarga crg
join tbCargaStatus sta on sta.cdCargaStatus = crg.cdCargaStatus
join tbRota rot on rot.cdRota = crg.cdRota
join tbTransportadoraMotorista mot on mot.cdMotorista = crg.cdMotorista
join tbTransportadoraCaminhao cam on cam.cdCaminhao = crg.cdCaminhao
join tbTransportadora tra on tra.cdTransportadora = mot.cdTransportadora
cross join lateral (
  select count(*) filter (where res.qtVolumes > res.qtVolumesCancelados) as qtSaidas,
         sum(res.qtVolumes - res.qtVolumesCancelados) as qtVolumes
  from tbSaidaResumo res
  where res.cdCarga = crg.cdCarga and res.cdSaidaStatus <> 6
) qtd;
