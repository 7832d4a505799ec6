-- The service level per order as the lists read it before the order totals were kept (the
-- reference the tests compare the lists with), under its own name.
-- Service level per order (the outbound movement lists): orders of client, type and status
-- (0 = every one), of the clients whose route lies within the bounds (0 = no bound; otherwise
-- initial <= route <= final) and of the days from pDataInicial to pDataFinal ("yyyy-mm-dd").
-- QtSolicitada: the units of its items (orders without items are left out); QtAtendida: the
-- served units of the batch lines of its volumes in dispatch, loaded, in transit or delivered
-- (7 to 10); PercAtendimento: shipped over requested in percent with two decimals, 0 for an
-- order that requests nothing. DtSaida is the day as "dd-mm-yyyy".
create or replace function AtendimentoSaidaReferencia(pCdCliente integer, pCdSaidaTipo integer, pCdSaidaStatus integer,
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
