-- Picking efficiency per order and sector: requested units of the items against served units
-- of the volumes' batch lines at status 6 (checked) or later. Orders without a route are left
-- out; cancelled orders and cancelled volumes serve nothing, so a cancelled order keeps its
-- rows with 0 served. The order status is read here but not returned.
-- The sums per order and product are the item totals kept by triggers (tbSaidaResumoItem,
-- db/schema/150; the batch lines counted under their batch's product, products the order did
-- not ask for included), read by the range of the period's order codes (codes grow with time)
-- and narrowed to the period's orders, then added up per sector of the product. A sector
-- counts when its items ask for something.
with Parametros as (
  select cast(:pDataInicial as timestamp) as DataInicial, cast(:pDataFinal as timestamp) as DataFinal
), Saidas as materialized (
  select Sai.cdSaida, Sai.dtSaida, Sai.cdSaidaStatus, Tip.nmSaidaTipo, Sai.cdCliente, Cli.nmCliente,
         Cli.cdRota, Rt.nmRota
  from Parametros Par
  join tbSaida Sai on Sai.dtSaida between Par.DataInicial and Par.DataFinal
  join tbSaidaTipo Tip on Tip.cdSaidaTipo = Sai.cdSaidaTipo
  join tbCliente Cli on Cli.cdCliente = Sai.cdCliente
  join tbRota Rt on Rt.cdRota = Cli.cdRota
), Faixa as materialized (
  select min(cdSaida) as Menor, max(cdSaida) as Maior from Saidas
), PorSetor as (
  select Ite.cdSaida, Prd.cdEnderecoSetor, Prd.nmEnderecoSetor, sum(Ite.qtSolicitada) as qtSolicitada,
         cast(sum(Ite.qtAtendidaLoteConferida) as bigint) as qtAtendida
  from Faixa Fx
  join tbSaidaResumoItem Ite on Ite.cdSaida between Fx.Menor and Fx.Maior
  join Saidas Sai on Sai.cdSaida = Ite.cdSaida
  join vwProduto Prd on Prd.cdProduto = Ite.cdProduto
  group by Ite.cdSaida, Prd.cdEnderecoSetor, Prd.nmEnderecoSetor
)
select Sai.cdSaida as "cdSaida", Sai.dtSaida as "dtSaida", Sai.cdSaidaStatus as "cdSaidaStatus",
       Sai.nmSaidaTipo as "nmSaidaTipo", Sai.cdCliente as "cdCliente", Sai.nmCliente as "nmCliente",
       Sai.cdRota as "cdRota", Sai.nmRota as "nmRota", Str.nmEnderecoSetor as "nmEnderecoSetor",
       Str.qtSolicitada as "qtSolicitada",
       case when Sai.cdSaidaStatus <> 6 then Str.qtAtendida else 0 end as "qtAtendida"
from PorSetor Str
join Saidas Sai on Sai.cdSaida = Str.cdSaida
where Str.qtSolicitada > 0
