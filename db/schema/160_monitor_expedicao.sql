-- The dispatch monitor's orders: order date within the period (whole days), client (0 = every
-- client), load range and the client's route range (0 = no bound). Every statement of the
-- monitor reads its orders here, so its panels always count the same orders. A stable SQL
-- function of one select: the planner inlines it into the caller, so each statement keeps the
-- plan it had with the filter written in place. It only reads, so where it is not inlined a
-- parallel plan may still call it.
create or replace function SaidasMonitor(pDtSaidaIni date, pDtSaidaFin date, pCdCliente integer,
                                         pCdCargaIni integer, pCdCargaFin integer,
                                         pCdRotaIni integer, pCdRotaFin integer)
  returns table (cdSaida bigint, dtSaida timestamp, cdSaidaTipo integer, cdSaidaStatus integer,
                 cdCliente integer, cdCarga integer, cdRota integer, nmCliente varchar)
  language sql stable parallel safe
  as $$
  select Sai.cdSaida, Sai.dtSaida, Sai.cdSaidaTipo, Sai.cdSaidaStatus, Sai.cdCliente, Sai.cdCarga, Cli.cdRota,
         Cli.nmCliente
  from tbSaida Sai
  join tbCliente Cli on Cli.cdCliente = Sai.cdCliente
  where Sai.dtSaida >= pDtSaidaIni and Sai.dtSaida < pDtSaidaFin + 1
    and (pCdCliente = 0 or Sai.cdCliente = pCdCliente)
    and (pCdCargaIni = 0 or Sai.cdCarga >= pCdCargaIni)
    and (pCdCargaFin = 0 or Sai.cdCarga <= pCdCargaFin)
    and (pCdRotaIni = 0 or Cli.cdRota >= pCdRotaIni)
    and (pCdRotaFin = 0 or Cli.cdRota <= pCdRotaFin)
$$;
