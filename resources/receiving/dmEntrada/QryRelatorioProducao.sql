-- The production indicator's units per sector of a day's orders (order date = the day, with a
-- type, a client on a route and a status): the units their items ask for and the units their
-- volumes served past checking (status 6 and later, not cancelled; nothing for a cancelled
-- order), counted for a sector of an order only where its items ask for something. The sums
-- per order and sector are kept by triggers (tbSaidaResumoSetor, db/schema/170), read by the
-- range of the day's order codes (codes grow with time) and joined to the day's orders.
with Saidas as materialized (
  select S.cdSaida, S.cdSaidaStatus
  from tbSaida S
  join tbSaidaTipo ST on ST.cdSaidaTipo = S.cdSaidaTipo
  join tbCliente C on C.cdCliente = S.cdCliente
  join tbRota R on R.cdRota = C.cdRota
  join tbSaidaStatus SS on SS.cdSaidaStatus = S.cdSaidaStatus
  where S.dtSaida between cast(:pDataInicial as timestamp) and cast(:pDataInicial as timestamp)
)
select Sto.cdEnderecoSetor as "CdEnderecoSetor", St.nmEnderecoSetor as "nmEnderecoSetor",
       sum(Sto.qtSolicitada)::integer as "QtSolicitada",
       coalesce(sum(case when S.cdSaidaStatus <> 6 then Sto.qtAtendidaLoteConferida end), 0)::integer as "qtAtendida"
from tbSaidaResumoSetor Sto
join Saidas S on S.cdSaida = Sto.cdSaida
left join tbEnderecoSetor St on St.cdEnderecoSetor = Sto.cdEnderecoSetor
where Sto.cdSaida between (select min(cdSaida) from Saidas) and (select max(cdSaida) from Saidas)
  and Sto.qtSolicitada > 0
group by Sto.cdEnderecoSetor, St.nmEnderecoSetor
order by St.nmEnderecoSetor
