-- Rules several report statements share, written once. Each is a stable SQL function of one
-- select, which the planner inlines into the statement that calls it: the statement keeps the
-- plan it had with the rule written in place: they are declared parallel safe, as a function
-- that is not keeps the planner from considering parallel plans for the whole statement (it
-- looks before it inlines). (A column leaves such a function as its type without its size, a
-- varchar without its 255: the statements' descriptors declare the sizes.)

-- The orders of a period (order date between the two moments, both included) that have a type
-- and a client on a route, with the names the outbound reports show: the picking efficiency,
-- the shortages and the re-check reports.
create or replace function SaidasRelatorio(pDataInicial timestamp, pDataFinal timestamp)
  returns table (cdSaida bigint, dtSaida timestamp, cdSaidaStatus integer, nrDocumento varchar, nmSaidaTipo varchar,
                 cdCliente integer, nmCliente varchar, cdRota integer, nmRota varchar)
  language sql stable parallel safe
  as $$
  select Sai.cdSaida, Sai.dtSaida, Sai.cdSaidaStatus, Sai.nrDocumento, Tip.nmSaidaTipo, Sai.cdCliente, Cli.nmCliente,
         Cli.cdRota, Rt.nmRota
  from tbSaida Sai
  join tbSaidaTipo Tip on Tip.cdSaidaTipo = Sai.cdSaidaTipo
  join tbCliente Cli on Cli.cdCliente = Sai.cdCliente
  join tbRota Rt on Rt.cdRota = Cli.cdRota
  where Sai.dtSaida between pDataInicial and pDataFinal
$$;

-- The boxes with their type, status and withdrawal reason: the rows the box-status reports
-- start from.
create or replace function CaixasRelatorio()
  returns table (cdCaixa bigint, cdCaixaTipo integer, nmCaixaTipo varchar, cdCaixaStatus integer, nmCaixaStatus varchar,
                 cdCaixaMotivoRetirada integer, nmCaixaMotivoRetirada varchar, vlUnitario numeric)
  language sql stable parallel safe
  as $$
  select Cx.cdCaixa, Cx.cdCaixaTipo, Ct.nmCaixaTipo, Cx.cdCaixaStatus, St.nmCaixaStatus,
         Cx.cdCaixaMotivoRetirada, Mr.nmCaixaMotivoRetirada, Ct.vlUnitario
  from tbCaixa Cx
  join tbCaixaTipo Ct on Ct.cdCaixaTipo = Cx.cdCaixaTipo
  join tbCaixaStatus St on St.cdCaixaStatus = Cx.cdCaixaStatus
  left join tbCaixaMotivoRetirada Mr on Mr.cdCaixaMotivoRetirada = Cx.cdCaixaMotivoRetirada
$$;

-- The box-status reports' filter on a row: the order date's day within the period (a bound
-- left NULL does not bound), and the box status, the route and the client (0 = any).
create or replace function CaixaNoFiltro(pDtSaida timestamp, pCdCaixaStatus integer, pCdRota integer,
                                         pCdCliente integer, pDtInicio date, pDtFinal date,
                                         pFiltroStatus integer, pFiltroRota integer, pFiltroCliente integer)
  returns boolean
  language sql immutable parallel safe
  as $$
  select (pDtInicio is null or pDtSaida::date >= pDtInicio)
     and (pDtFinal is null or pDtSaida::date <= pDtFinal)
     and (pFiltroStatus = 0 or pCdCaixaStatus = pFiltroStatus)
     and (pFiltroRota = 0 or pCdRota = pFiltroRota)
     and (pFiltroCliente = 0 or pCdCliente = pFiltroCliente)
$$;

-- One user's checked units on receiving, per day of the month of pInicio (pUnidade 'day') or
-- per month of its year (pUnidade 'month'): every slot of the period has a row, 0 where the
-- user checked nothing; the lines checked, segregated and returned count, each under its
-- invoice's checking moment.
create or replace function ConferidoIndividualEntrada(pCdUsuario integer, pInicio timestamp, pUnidade text)
  returns table ("Data" integer, "qtConferida" integer)
  language sql stable parallel safe
  as $$
  with Periodo as (
    select pInicio as Inicio,
           pInicio + case when pUnidade = 'month' then interval '1 year' else interval '1 month' end
                   - interval '1 second' as Fim
  ), Linhas as (
    select cdEntrada, cdUsuario, qtEntrada as qt from tbEntradaLote
    union all
    select cdEntrada, cdUsuario, qtSegregada from tbEntradaSegregado
    union all
    select cdEntrada, cdUsuario, qtDevolvida from tbEntradaDevolucao
  ), Conferido as (
    select date_part(pUnidade, E.dtConferencia)::integer as Data, sum(X.qt) as qt
    from Linhas X
    join tbEntrada E on E.cdEntrada = X.cdEntrada
    cross join Periodo P
    where X.cdUsuario = pCdUsuario and E.dtConferencia between P.Inicio and P.Fim
    group by date_part(pUnidade, E.dtConferencia)::integer
  )
  select date_part(pUnidade, D)::integer, coalesce(C.qt, 0)::integer
  from Periodo P
  cross join generate_series(P.Inicio, P.Fim, cast('1 ' || pUnidade as interval)) D
  left join Conferido C on C.Data = date_part(pUnidade, D)::integer
  order by D
$$;

-- The closed-box picking indicator's rows: each history row of a checking finished (status 6)
-- on a day of the period, by a user (0 = any), of a closed box (no box type) not cancelled,
-- once per batch line of the volume, with the user's name and the volume's order. The
-- analytic statement adds them up per user and order day, the synthetic per user and day of
-- the checking.
create or replace function SeparacaoCaixaFechada(pData1 date, pData2 date, pCdUsuario integer)
  returns table (CdUsuario integer, NmUsuario varchar, DataHora timestamp, CdVolumeStatus integer, CdSaida bigint,
                 QtSolicitada integer, qtAtendida integer)
  language sql stable parallel safe
  as $$
  select Vh.CdUsuario, Usu.NmUsuario, Vh.DataHora, Vh.CdVolumeStatus, Vlm.CdSaida, Vl.QtSolicitada, Vl.qtAtendida
  from TbSaidaVolumeHistorico VH
  join TbSaidaVolumeLote Vl on Vl.CdVolume = VH.CdVolume
  join TbSaidaVolume Vlm on Vlm.CdVolume = VH.CdVolume
  join TbUsuario Usu on Usu.CdUsuario = Vh.CdUsuario
  where VH.DataHora >= pData1 and VH.DataHora < pData2 + 1
    and Vlm.cdCaixaTipo = 0
    and (pCdUsuario = 0 or (Usu.CdUsuario = pCdUsuario))
    and Vh.CdVolumeStatus in (6)
    and Vlm.CdVolumeStatus <> 11
$$;
