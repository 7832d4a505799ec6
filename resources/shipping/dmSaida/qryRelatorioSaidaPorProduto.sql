-- Shipments of one product in a period: each order line of the product (with the count and
-- the requested sum of all of them), joined to the batch lines of that product, whose batch
-- matches the pattern, in the order's volumes (cancelled orders and volumes left out), with
-- the count of those lines and their served sum.
with Pedidos as (
  select Sai.cdSaida, Sai.dtSaida, Sai.cdCliente, Cli.nmCliente, Sai.cdSaidaStatus, Sp.cdProduto, Sp.qtSolicitada,
         count(*) over () as ttlSaida, sum(Sp.qtSolicitada) over () as ttlSolicitado
  from tbSaidaProduto Sp
  join tbSaida Sai on Sai.cdSaida = Sp.cdSaida
  join tbCliente Cli on Cli.cdCliente = Sai.cdCliente
  where Sp.cdProduto = :pCdProduto
    and Sai.dtSaida between cast(:pDataInicial as timestamp) and cast(:pDataFinal as timestamp)
), Volumes as (
  select Vlm.cdSaida, Vlm.cdVolume, Vlm.nrVolume, Vs.nmVolumeStatus, Lt.nmLote, Lt.dtVencimento, Vl.qtAtendida
  from Pedidos P
  join tbSaidaVolume Vlm on Vlm.cdSaida = P.cdSaida
  join tbSaidaVolumeStatus Vs on Vs.cdVolumeStatus = Vlm.cdVolumeStatus
  join tbSaidaVolumeLote Vl on Vl.cdVolume = Vlm.cdVolume
  join tbLote Lt on Lt.cdLote = Vl.cdLote
  where P.cdSaidaStatus <> 6
    and Vlm.cdVolumeStatus <> 11
    and Lt.cdProduto = P.cdProduto
    and Lt.nmLote like :pCdLote
)
select P.cdSaida as "cdSaida", P.dtSaida as "dtSaida", P.cdCliente as "cdCliente", P.nmCliente as "nmCliente",
       P.qtSolicitada as "qtSolicitada", cast(P.ttlSaida as integer) as "ttlSaida",
       cast(P.ttlSolicitado as integer) as "ttlSolicitado", V.cdVolume as "cdVolume", V.nrVolume as "nrVolume",
       V.nmVolumeStatus as "nmVolumeStatus", V.nmLote as "nmLote", V.dtVencimento as "dtVencimento",
       V.qtAtendida as "qtAtendida", cast(count(V.cdVolume) over () as integer) as "ttlVolume",
       cast(coalesce(sum(V.qtAtendida) over (), 0) as integer) as "ttlAtendido"
from Pedidos P
left join Volumes V on V.cdSaida = P.cdSaida
order by P.dtSaida, P.cdSaida, V.nrVolume
