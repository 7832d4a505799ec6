-- Picking efficiency per order and sector: requested units of the items against served units
-- of the volumes' batch lines at status 6 (checked) or later. Orders without a route are left
-- out; cancelled orders and cancelled volumes serve nothing, so a cancelled order keeps its
-- rows with 0 served. The order status is read here but not returned.
-- The sums per order and sector are kept by triggers (tbSaidaResumoSetor, db/schema/170: the
-- item totals of 150 added up per sector of the product's picking address, the batch lines
-- counted under their batch's product, products the order did not ask for included), read by
-- the range of the period's order codes (codes grow with time) and joined to the period's
-- orders (the outbound reports' SaidasRelatorio, db/schema/180). A sector counts when its items
-- ask for something.
with Faixa as materialized (
  select min(Sai.cdSaida) as Menor, max(Sai.cdSaida) as Maior
  from SaidasRelatorio(cast(:pDataInicial as timestamp), cast(:pDataFinal as timestamp)) Sai
)
select Sai.cdSaida as "cdSaida", Sai.dtSaida as "dtSaida", Sai.cdSaidaStatus as "cdSaidaStatus",
       Sai.nmSaidaTipo as "nmSaidaTipo", Sai.cdCliente as "cdCliente", Sai.nmCliente as "nmCliente",
       Sai.cdRota as "cdRota", Sai.nmRota as "nmRota", Str.nmEnderecoSetor as "nmEnderecoSetor",
       Sto.qtSolicitada as "qtSolicitada",
       case when Sai.cdSaidaStatus <> 6 then Sto.qtAtendidaLoteConferida else 0 end as "qtAtendida"
from SaidasRelatorio(cast(:pDataInicial as timestamp), cast(:pDataFinal as timestamp)) Sai
cross join Faixa Fx
join tbSaidaResumoSetor Sto on Sto.cdSaida = Sai.cdSaida and Sto.cdSaida between Fx.Menor and Fx.Maior
left join tbEnderecoSetor Str on Str.cdEnderecoSetor = Sto.cdEnderecoSetor
where Sto.qtSolicitada > 0
