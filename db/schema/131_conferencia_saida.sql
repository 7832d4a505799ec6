-- Checking progress of outbound volumes, shared by the checking tracking lists (route, client,
-- order, volume). Plain SQL functions: the planner inlines them into the calling statement, so
-- the filters reach the indexes of the tables underneath.
--
-- One row per volume with status 8 or lower (in transit, delivered, cancelled and the re-check
-- codes take no part) of the orders that match:
--   pDtSaida   "yyyy-mm-dd" (the order's day) or "%" (every day);
--   pSetor     LIKE pattern over the sector code of the products of the volume's batch lines
--              (a product without a sector matches only "%"); only those lines count, and a
--              volume without such a line is left out;
--   pCdSaida, pCdCliente, pCdRota: NULL = every order, client, route (the client's route).
-- Pendente is 0 when the volume counts as checked (status 6, 7 or 8), else 1; qtUnidades the
-- requested units of the counted lines; qtUnidadesConferidas those units when checked, else
-- the units checked so far (every row of tbSaidaVolumeConferencia, 0 without one).
create or replace function ConferenciaVolume(pDtSaida text, pSetor text, pCdSaida bigint, pCdCliente integer,
                                             pCdRota integer)
returns table (cdSaida bigint, cdCliente integer, cdVolume bigint, nrVolume integer, cdCaixaTipo integer,
               cdVolumeStatus integer, Pendente integer, qtUnidades integer, qtUnidadesConferidas integer)
language sql stable
as $$
  select Sai.cdSaida, Sai.cdCliente, Vlm.cdVolume, Vlm.nrVolume, Vlm.cdCaixaTipo, Vlm.cdVolumeStatus,
         case when Vlm.cdVolumeStatus between 6 and 8 then 0 else 1 end,
         cast(Lin.qtUnidades as integer),
         cast(case when Vlm.cdVolumeStatus between 6 and 8 then Lin.qtUnidades
                   else coalesce((select sum(Cnf.qtConferida) from tbSaidaVolumeConferencia Cnf
                                  where Cnf.cdVolume = Vlm.cdVolume), 0) end as integer)
  from tbSaida Sai
  join tbSaidaVolume Vlm on Vlm.cdSaida = Sai.cdSaida
  cross join lateral (
    select sum(Vl.qtSolicitada) as qtUnidades
    from tbSaidaVolumeLote Vl
    join tbLote Lt on Lt.cdLote = Vl.cdLote
    join tbProduto Prd on Prd.cdProduto = Lt.cdProduto
    left join tbEndereco Edr on Edr.cdEndereco = Prd.cdEndereco
    where Vl.cdVolume = Vlm.cdVolume
      and coalesce(cast(Edr.cdEnderecoSetor as text), '') like pSetor) Lin
  where Vlm.cdVolumeStatus <= 8
    and Lin.qtUnidades is not null
    and (pDtSaida = '%'
         or (Sai.dtSaida >= to_date(nullif(pDtSaida, '%'), 'YYYY-MM-DD')
             and Sai.dtSaida < to_date(nullif(pDtSaida, '%'), 'YYYY-MM-DD') + 1))
    and (pCdSaida is null or Sai.cdSaida = pCdSaida)
    and (pCdCliente is null or Sai.cdCliente = pCdCliente)
    and (pCdRota is null or Sai.cdCliente in (select Cr.cdCliente from tbCliente Cr where Cr.cdRota = pCdRota))
$$;

-- The same per order: distinct volumes, checked volumes, pending volumes and the units.
create or replace function ConferenciaSaida(pDtSaida text, pSetor text, pCdCliente integer, pCdRota integer)
returns table (cdSaida bigint, cdCliente integer, qtVolumes integer, qtVolumesConferidos integer,
               qtPendentes integer, qtUnidades integer, qtUnidadesConferidas integer)
language sql stable
as $$
  select V.cdSaida, V.cdCliente, cast(count(distinct V.cdVolume) as integer),
         cast(count(distinct V.cdVolume) filter (where V.Pendente = 0) as integer),
         cast(sum(V.Pendente) as integer), cast(sum(V.qtUnidades) as integer),
         cast(sum(V.qtUnidadesConferidas) as integer)
  from ConferenciaVolume(pDtSaida, pSetor, null, pCdCliente, pCdRota) V
  group by V.cdSaida, V.cdCliente
$$;

-- Service level per order (the outbound movement lists): orders of client, type and status
-- (0 = every one), of the clients whose route lies within the bounds (0 = no bound; otherwise
-- initial <= route <= final) and of the days from pDataInicial to pDataFinal ("yyyy-mm-dd").
-- QtSolicitada: the units of its items (orders without items are left out); QtAtendida: the
-- served units of the batch lines of its volumes in dispatch, loaded, in transit or delivered
-- (7 to 10); PercAtendimento: shipped over requested in percent with two decimals, 0 for an
-- order that requests nothing. DtSaida is the day as "dd-mm-yyyy".
create or replace function AtendimentoSaida(pCdCliente integer, pCdSaidaTipo integer, pCdSaidaStatus integer,
                                            pCdRotaInicial integer, pCdRotaFinal integer,
                                            pDataInicial text, pDataFinal text)
returns table (CdSaida bigint, CdCliente integer, NmCliente varchar, DtSaida text, nmSaidaStatus varchar,
               Dia date, QtSolicitada integer, QtAtendida integer, PercAtendimento numeric(18, 2))
language sql stable
as $$
  -- Items, volumes and batch lines are read by ranges of codes (the orders' and their
  -- volumes'), which the joins then narrow to the chosen ones: codes grow with time, so the
  -- ranges of a period hold little else.
  with Pedidos as materialized (
    select Sai.cdSaida, Sai.cdCliente, Cli.nmCliente, Sai.dtSaida, Sts.nmSaidaStatus
    from tbSaida Sai
    join tbCliente Cli on Cli.cdCliente = Sai.cdCliente
    join tbSaidaStatus Sts on Sts.cdSaidaStatus = Sai.cdSaidaStatus
    where Sai.dtSaida >= cast(pDataInicial as date) and Sai.dtSaida < cast(pDataFinal as date) + 1
      and (pCdCliente = 0 or Sai.cdCliente = pCdCliente)
      and (pCdSaidaTipo = 0 or Sai.cdSaidaTipo = pCdSaidaTipo)
      and (pCdSaidaStatus = 0 or Sai.cdSaidaStatus = pCdSaidaStatus)
      and (pCdRotaInicial = 0 or Cli.cdRota >= pCdRotaInicial)
      and (pCdRotaFinal = 0 or Cli.cdRota <= pCdRotaFinal)
  ), Faixa as materialized (
    select min(P.cdSaida + 0) as Menor, max(P.cdSaida + 0) as Maior from Pedidos P
  ), Solicitado as (
    select Sp.cdSaida, sum(Sp.qtSolicitada) as qtSolicitada
    from Faixa Fx
    join tbSaidaProduto Sp on Sp.cdSaida between Fx.Menor and Fx.Maior
    group by Sp.cdSaida
  ), Volumes as materialized (
    select Vlm.cdSaida, Vlm.cdVolume
    from Faixa Fx
    join tbSaidaVolume Vlm on Vlm.cdSaida between Fx.Menor and Fx.Maior
    where Vlm.cdVolumeStatus between 7 and 10
  ), FaixaVolumes as materialized (
    select min(V.cdVolume + 0) as Menor, max(V.cdVolume + 0) as Maior from Volumes V
  ), Atendido as (
    select V.cdSaida, sum(Vl.qtAtendida) as qtAtendida
    from FaixaVolumes Fv
    join tbSaidaVolumeLote Vl on Vl.cdVolume between Fv.Menor and Fv.Maior
    join Volumes V on V.cdVolume = Vl.cdVolume
    group by V.cdSaida
  )
  select P.cdSaida, P.cdCliente, P.nmCliente, to_char(P.dtSaida, 'DD-MM-YYYY'), P.nmSaidaStatus,
         cast(P.dtSaida as date), cast(Sol.qtSolicitada as integer), cast(coalesce(Ate.qtAtendida, 0) as integer),
         cast(case when Sol.qtSolicitada = 0 then 0
                   else round(100.0 * coalesce(Ate.qtAtendida, 0) / Sol.qtSolicitada, 2) end as numeric(18, 2))
  from Pedidos P
  join Solicitado Sol on Sol.cdSaida = P.cdSaida
  left join Atendido Ate on Ate.cdSaida = P.cdSaida
$$;
