-- Shortages of the day's orders per sector of their products: the items their volumes served
-- short (served units of volumes past checking, cancelled ones included), with
-- qtNaoImpressa: asked by an item no volume carries; qtFaltaAutomatica: asked and never
-- reserved in a batch line; qtFaltaConferencia: reserved and not checked (a cancelled volume,
-- status 11, counts its batch lines' requested units as checked, any other its checking rows);
-- qtPendente: in batch lines of volumes not yet checked (1 to 5); qtCancelada: in batch lines
-- of cancelled volumes. The last three count only items with batch lines.
-- The items are their totals kept by triggers (tbSaidaResumoItem, db/schema/150), of which
-- only the items served short are read (their partial index), by the range of the day's order
-- codes, then narrowed to the day's orders. No total keeps the checked units: those come from
-- the checking rows of the day's volumes, each batch line counting every checking row of its
-- volume and batch.
with Saidas as materialized (
  select Res.cdSaida
  from tbSaidaResumo Res
  where Res.dtSaida = cast(:pDataInicial as timestamp)
), Faixa as materialized (
  select min(cdSaida) as Menor, max(cdSaida) as Maior from Saidas
), Itens as materialized (
  select Ite.cdSaida, Ite.cdProduto, Ite.qtSolicitada, Ite.qtLinhasVolume, Ite.qtLinhasLote, Ite.qtSolicitadaLote,
         Ite.qtSolicitadaLotePendente, Ite.qtSolicitadaLoteCancelada
  from Faixa Fx
  join tbSaidaResumoItem Ite on Ite.cdSaida between Fx.Menor and Fx.Maior
  where Ite.qtItens > 0 and Ite.qtSolicitada > Ite.qtAtendidaVolume
    and Ite.cdSaida in (select cdSaida from Saidas)
), Conferido as (
  -- per order and product of those items: the checking rows of its volumes (cancelled ones
  -- apart) once per batch line of the same volume and batch
  select Vol.cdSaida, Lt.cdProduto, sum(Cnf.qtConferida) as qtConferida
  from (select Cf.cdVolume, Cf.cdLote, sum(Cf.qtConferida) as qtConferida
        from tbSaidaVolumeConferencia Cf
        where Cf.cdVolume in (select V.cdVolume from Saidas S join tbSaidaVolume V on V.cdSaida = S.cdSaida
                              where V.cdVolumeStatus <> 11)
        group by Cf.cdVolume, Cf.cdLote) Cnf
  join tbSaidaVolume Vol on Vol.cdVolume = Cnf.cdVolume
  join tbSaidaVolumeLote Vl on Vl.cdVolume = Cnf.cdVolume and Vl.cdLote = Cnf.cdLote
  join tbLote Lt on Lt.cdLote = Cnf.cdLote
  group by Vol.cdSaida, Lt.cdProduto
), Faltas as (
  select Edr.cdEnderecoSetor,
         case when Ite.qtLinhasVolume = 0 then Ite.qtSolicitada else 0 end as qtNaoImpressa,
         case when Ite.qtLinhasLote = 0 then 0 else Ite.qtSolicitada - Ite.qtSolicitadaLote end as qtFaltaAutomatica,
         case when Ite.qtLinhasLote = 0 then 0
              else Ite.qtSolicitada - Ite.qtSolicitadaLoteCancelada - coalesce(Cnf.qtConferida, 0) end
           as qtFaltaConferencia,
         Ite.qtSolicitadaLotePendente as qtPendente,
         Ite.qtSolicitadaLoteCancelada as qtCancelada
  from Itens Ite
  join tbProduto Prd on Prd.cdProduto = Ite.cdProduto
  left join tbEndereco Edr on Edr.cdEndereco = Prd.cdEndereco
  left join Conferido Cnf on Cnf.cdSaida = Ite.cdSaida and Cnf.cdProduto = Ite.cdProduto and Ite.qtLinhasLote > 0
)
select F.cdEnderecoSetor as "CdEnderecoSetor", St.nmEnderecoSetor as "NmEnderecoSetor",
       sum(F.qtNaoImpressa)::integer as "qtNaoImpressa", sum(F.qtFaltaAutomatica)::integer as "qtFaltaAutomatica",
       sum(F.qtFaltaConferencia)::integer as "qtFaltaConferencia", sum(F.qtPendente)::integer as "qtPendente",
       sum(F.qtCancelada)::integer as "qtCancelada",
       sum(F.qtFaltaAutomatica + F.qtFaltaConferencia + F.qtCancelada)::integer as "QtFaltaTotal"
from Faltas F
left join tbEnderecoSetor St on St.cdEnderecoSetor = F.cdEnderecoSetor
group by F.cdEnderecoSetor, St.nmEnderecoSetor
