-- Order processing lists (plain SQL functions, inlined into the calling statements).

-- One item of order pCdSaida whose product lies in a sector matching the LIKE pattern pSetor
-- (a product without a sector matches only "%"; for "%" any item will do); no row when there
-- is none. Used as a lateral lookup per order: a plain EXISTS there becomes a hash of every
-- order item.
create or replace function ItemDoSetor(pCdSaida bigint, pSetor text)
returns table (cdProduto bigint)
language sql stable
as $$
  select Sp.cdProduto
  from tbSaidaProduto Sp
  where Sp.cdSaida = pCdSaida
    and (pSetor = '%'
         or Sp.cdProduto in (select Prd.cdProduto
                             from tbProduto Prd
                             left join tbEndereco Edr on Edr.cdEndereco = Prd.cdEndereco
                             where coalesce(cast(Edr.cdEnderecoSetor as text), '') like pSetor))
  limit 1
$$;

-- The orders of the processing filters: of type pCdSaidaTipo, of the days from pDataInicial to
-- pDataFinal ("yyyy-mm-dd", both whole), of clients whose route lies between the bounds, and
-- whose code, document, status and client match their LIKE patterns; with the client's route
-- and name.
create or replace function SaidasProcessar(pCdSaidaTipo integer, pCdSaida text, pNrDocumento text,
                                           pDataInicial text, pDataFinal text, pCdRotaInicial text,
                                           pCdRotaFinal text, pCdSaidaStatus text, pCdCliente text)
returns table (cdSaida bigint, dtSaida timestamp, nrDocumento varchar, cdSaidaStatus integer, cdCliente integer,
               DataHoraProcessamento timestamp, cdRota integer, nmCliente varchar)
language sql stable
as $$
  select Sai.cdSaida, Sai.dtSaida, Sai.nrDocumento, Sai.cdSaidaStatus, Sai.cdCliente, Sai.DataHoraProcessamento,
         Cli.cdRota, Cli.nmCliente
  from tbSaida Sai
  join tbCliente Cli on Cli.cdCliente = Sai.cdCliente
  where Sai.cdSaidaTipo = pCdSaidaTipo
    and Sai.dtSaida >= cast(pDataInicial as date) and Sai.dtSaida < cast(pDataFinal as date) + 1
    and Cli.cdRota between cast(pCdRotaInicial as bigint) and cast(pCdRotaFinal as bigint)
    and cast(Sai.cdSaida as text) like pCdSaida
    and coalesce(Sai.nrDocumento, '') like pNrDocumento
    and cast(Sai.cdSaidaStatus as text) like pCdSaidaStatus
    and cast(Sai.cdCliente as text) like pCdCliente
$$;
