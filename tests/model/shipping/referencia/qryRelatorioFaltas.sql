-- Shortages per order item: what the item asked for against what its volumes and their batch
-- lines asked for, checked, cancelled and still have pending. Only items that were not served
-- whole are returned.
with Parametros as (
  select cast(:pDataInicial as timestamp) as DataInicial, cast(:pDataFinal as timestamp) as DataFinal
), Itens as (
  select Sai.cdSaida, Sai.dtSaida, Sai.nrDocumento, Tip.nmSaidaTipo, Sai.cdCliente, Cli.nmCliente,
         Cli.cdRota, Rt.nmRota, Sp.cdProduto, Prd.nmProduto, Prd.nmEndereco, Prd.nmEnderecoSetor,
         Sp.qtSolicitada
  from Parametros Par
  join tbSaida Sai on Sai.dtSaida between Par.DataInicial and Par.DataFinal
  join tbSaidaTipo Tip on Tip.cdSaidaTipo = Sai.cdSaidaTipo
  join tbCliente Cli on Cli.cdCliente = Sai.cdCliente
  join tbRota Rt on Rt.cdRota = Cli.cdRota
  join tbSaidaProduto Sp on Sp.cdSaida = Sai.cdSaida
  join vwProduto Prd on Prd.cdProduto = Sp.cdProduto
), Pedidos as (
  select distinct cdSaida from Itens
), VolumeProduto as (
  -- a volume not yet checked (status 1 to 5) has served nothing yet
  select Vlm.cdSaida, Vp.cdProduto, sum(Vp.qtSolicitada) as qtSolicitada,
         sum(case when Vlm.cdVolumeStatus between 1 and 5 then 0 else Vp.qtAtendida end) as qtAtendida
  from Pedidos Ped
  join tbSaidaVolume Vlm on Vlm.cdSaida = Ped.cdSaida
  join tbSaidaVolumeProduto Vp on Vp.cdVolume = Vlm.cdVolume
  group by Vlm.cdSaida, Vp.cdProduto
), Lotes as (
  -- a cancelled volume (status 11) counts its requested units as checked
  select Vlm.cdSaida, Lt.cdProduto, sum(Vl.qtSolicitada) as qtSolicitada,
         sum(case when Vlm.cdVolumeStatus = 11 then Vl.qtSolicitada else Vl.qtAtendida end) as qtConferida,
         sum(case when Vlm.cdVolumeStatus = 11 then Vl.qtSolicitada else 0 end) as qtCancelada,
         sum(case when Vlm.cdVolumeStatus between 1 and 5 then Vl.qtSolicitada else 0 end) as qtPendente
  from Pedidos Ped
  join tbSaidaVolume Vlm on Vlm.cdSaida = Ped.cdSaida
  join tbSaidaVolumeLote Vl on Vl.cdVolume = Vlm.cdVolume
  join tbLote Lt on Lt.cdLote = Vl.cdLote
  group by Vlm.cdSaida, Lt.cdProduto
)
select Ite.cdSaida as "cdSaida", Ite.dtSaida as "Data", Ite.nrDocumento as "nrDocumento",
       Ite.nmSaidaTipo as "nmSaidaTipo", Ite.cdCliente as "cdCliente", Ite.nmCliente as "nmCliente",
       Ite.cdRota as "cdRota", Ite.nmRota as "nmRota", Ite.cdProduto as "cdProduto", Ite.nmProduto as "nmProduto",
       Ite.nmEndereco as "nmEndereco", Ite.nmEnderecoSetor as "nmEnderecoSetor", Ite.qtSolicitada as "qtSolicitada",
       case when Vp.cdSaida is null then Ite.qtSolicitada else 0 end as "qtNaoImpressa",
       case when Lot.qtSolicitada > 0 then Ite.qtSolicitada - Lot.qtSolicitada
            else coalesce(Vp.qtSolicitada, 0) - coalesce(Lot.qtSolicitada, 0) end as "qtFaltaAutomatica",
       case when Lot.cdSaida is null then 0 else Lot.qtSolicitada - Lot.qtConferida end as "qtFaltaConferencia",
       coalesce(Lot.qtPendente, 0) as "qtPendente",
       coalesce(Lot.qtCancelada, 0) as "qtCancelada",
       Ite.qtSolicitada - coalesce(Vp.qtAtendida, 0) as "qtFaltaTotal"
from Itens Ite
left join VolumeProduto Vp on Vp.cdSaida = Ite.cdSaida and Vp.cdProduto = Ite.cdProduto
left join Lotes Lot on Lot.cdSaida = Ite.cdSaida and Lot.cdProduto = Ite.cdProduto
where Ite.qtSolicitada > coalesce(Vp.qtAtendida, 0)
