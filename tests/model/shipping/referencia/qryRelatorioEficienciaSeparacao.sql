-- Picking efficiency per order and sector: requested units of the items against served units
-- of the volumes' batch lines at status 6 (checked) or later. Orders without a route are left
-- out; cancelled orders and cancelled volumes serve nothing, so a cancelled order keeps its
-- rows with 0 served. The order status is read here but not returned.
with Parametros as (
  select cast(:pDataInicial as timestamp) as DataInicial, cast(:pDataFinal as timestamp) as DataFinal
), Saidas as (
  select Sai.cdSaida, Sai.dtSaida, Sai.cdSaidaStatus, Tip.nmSaidaTipo, Sai.cdCliente, Cli.nmCliente,
         Cli.cdRota, Rt.nmRota
  from Parametros Par
  join tbSaida Sai on Sai.dtSaida between Par.DataInicial and Par.DataFinal
  join tbSaidaTipo Tip on Tip.cdSaidaTipo = Sai.cdSaidaTipo
  join tbCliente Cli on Cli.cdCliente = Sai.cdCliente
  join tbRota Rt on Rt.cdRota = Cli.cdRota
), Solicitado as (
  select Sp.cdSaida, Prd.cdEnderecoSetor, Prd.nmEnderecoSetor, sum(Sp.qtSolicitada) as qtSolicitada
  from Saidas Sai
  join tbSaidaProduto Sp on Sp.cdSaida = Sai.cdSaida
  join vwProduto Prd on Prd.cdProduto = Sp.cdProduto
  group by Sp.cdSaida, Prd.cdEnderecoSetor, Prd.nmEnderecoSetor
), Atendido as (
  select Vlm.cdSaida, Prd.cdEnderecoSetor,
         sum(case when Vlm.cdVolumeStatus >= 6 then Vl.qtAtendida else 0 end) as qtAtendida
  from Saidas Sai
  join tbSaidaVolume Vlm on Vlm.cdSaida = Sai.cdSaida
  join tbSaidaVolumeLote Vl on Vl.cdVolume = Vlm.cdVolume
  join tbLote Lt on Lt.cdLote = Vl.cdLote
  join vwProduto Prd on Prd.cdProduto = Lt.cdProduto
  where Sai.cdSaidaStatus <> 6 and Vlm.cdVolumeStatus <> 11
  group by Vlm.cdSaida, Prd.cdEnderecoSetor
)
select Sai.cdSaida as "cdSaida", Sai.dtSaida as "dtSaida", Sai.cdSaidaStatus as "cdSaidaStatus",
       Sai.nmSaidaTipo as "nmSaidaTipo", Sai.cdCliente as "cdCliente", Sai.nmCliente as "nmCliente",
       Sai.cdRota as "cdRota", Sai.nmRota as "nmRota", Sol.nmEnderecoSetor as "nmEnderecoSetor",
       Sol.qtSolicitada as "qtSolicitada", coalesce(Ate.qtAtendida, 0) as "qtAtendida"
from Solicitado Sol
join Saidas Sai on Sai.cdSaida = Sol.cdSaida
left join Atendido Ate on Ate.cdSaida = Sol.cdSaida and Ate.cdEnderecoSetor is not distinct from Sol.cdEnderecoSetor
where Sol.qtSolicitada > 0
