-- Shortages per order item: what the item asked for against what its volumes and their batch
-- lines asked for, checked, cancelled and still have pending. Only items that were not served
-- whole are returned. The period's orders are the outbound reports' (SaidasRelatorio, db/schema/180).
-- The sums per order and product are the item totals kept by triggers (tbSaidaResumoItem,
-- db/schema/150). Only the items served short are read (their partial index), by the range
-- of the period's order codes (codes grow with time), then narrowed to the period's orders. A
-- volume not yet checked (status 1 to 5) has served nothing yet; a cancelled volume (status
-- 11) counts its batch lines' requested units as checked.
with Saidas as materialized (
  select S.cdSaida, S.dtSaida, S.nrDocumento, S.nmSaidaTipo, S.cdCliente, S.nmCliente, S.cdRota, S.nmRota
  from SaidasRelatorio(cast(:pDataInicial as timestamp), cast(:pDataFinal as timestamp)) S
), Faixa as materialized (
  select min(cdSaida) as Menor, max(cdSaida) as Maior from Saidas
), Itens as (
  select Sai.cdSaida, Sai.dtSaida, Sai.nrDocumento, Sai.nmSaidaTipo, Sai.cdCliente, Sai.nmCliente,
         Sai.cdRota, Sai.nmRota, Ite.cdProduto, Prd.nmProduto, Prd.nmEndereco, Prd.nmEnderecoSetor,
         Ite.qtSolicitada, Ite.qtLinhasVolume, Ite.qtSolicitadaVolume, Ite.qtAtendidaVolume, Ite.qtLinhasLote,
         cast(Ite.qtSolicitadaLote as bigint) as qtSolicitadaLote,
         cast(Ite.qtSolicitadaLoteCancelada + Ite.qtAtendidaLotePendente + Ite.qtAtendidaLoteConferida as bigint)
           as qtConferidaLote,
         cast(Ite.qtSolicitadaLoteCancelada as bigint) as qtCanceladaLote,
         cast(Ite.qtSolicitadaLotePendente as bigint) as qtPendenteLote
  from Faixa Fx
  join tbSaidaResumoItem Ite on Ite.cdSaida between Fx.Menor and Fx.Maior
  join Saidas Sai on Sai.cdSaida = Ite.cdSaida
  join vwProduto Prd on Prd.cdProduto = Ite.cdProduto
  where Ite.qtItens > 0 and Ite.qtSolicitada > Ite.qtAtendidaVolume
)
select Ite.cdSaida as "cdSaida", Ite.dtSaida as "Data", Ite.nrDocumento as "nrDocumento",
       Ite.nmSaidaTipo as "nmSaidaTipo", Ite.cdCliente as "cdCliente", Ite.nmCliente as "nmCliente",
       Ite.cdRota as "cdRota", Ite.nmRota as "nmRota", Ite.cdProduto as "cdProduto", Ite.nmProduto as "nmProduto",
       Ite.nmEndereco as "nmEndereco", Ite.nmEnderecoSetor as "nmEnderecoSetor", Ite.qtSolicitada as "qtSolicitada",
       case when Ite.qtLinhasVolume = 0 then Ite.qtSolicitada else 0 end as "qtNaoImpressa",
       case when Ite.qtLinhasLote > 0 and Ite.qtSolicitadaLote > 0 then Ite.qtSolicitada - Ite.qtSolicitadaLote
            else cast(Ite.qtSolicitadaVolume as bigint) - Ite.qtSolicitadaLote end as "qtFaltaAutomatica",
       case when Ite.qtLinhasLote = 0 then 0 else Ite.qtSolicitadaLote - Ite.qtConferidaLote end as "qtFaltaConferencia",
       Ite.qtPendenteLote as "qtPendente",
       Ite.qtCanceladaLote as "qtCancelada",
       Ite.qtSolicitada - cast(Ite.qtAtendidaVolume as bigint) as "qtFaltaTotal"
from Itens Ite
