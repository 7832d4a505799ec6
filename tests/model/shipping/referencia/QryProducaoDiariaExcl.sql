-- Shortages per day of a month: the items of the month's orders (their type must exist) that
-- asked for more than their volumes' batch lines checked (a cancelled volume, status 11, counts
-- its requested units as checked). Items without batch lines are left out.
-- qtFaltaAutomatica: asked by the item and never reserved in a batch line; qtFaltaConferencia:
-- reserved and not checked; qtCancelada: reserved in cancelled volumes.
-- Items and batch lines are added up together, per order and product, in one pass. They are
-- read by ranges of codes (the orders' and their volumes'), which the joins then narrow to the
-- month's: codes grow with time, so the ranges hold little else.
with Periodo as not materialized (
  select Inicio, Fim from PeriodoMes(cast(:pMes as integer), cast(:pAno as integer))
), Saidas as not materialized (
  select Sai.cdSaida, cast(Sai.dtSaida as date) as Data
  from Periodo Per
  join tbSaida Sai on Sai.dtSaida >= Per.Inicio and Sai.dtSaida < Per.Fim
  join tbSaidaTipo Tip on Tip.cdSaidaTipo = Sai.cdSaidaTipo
), Faixa as materialized (
  select min(cdSaida + 0) as Menor, max(cdSaida + 0) as Maior from Saidas
), Volumes as materialized (
  select Vlm.cdSaida, Vlm.cdVolume, Vlm.cdVolumeStatus
  from Faixa Fx
  join tbSaidaVolume Vlm on Vlm.cdSaida between Fx.Menor and Fx.Maior
  where Vlm.cdSaida in (select cdSaida from Saidas)
), FaixaVolumes as materialized (
  select min(cdVolume + 0) as Menor, max(cdVolume + 0) as Maior from Volumes
), Linhas as (
  select Sp.cdSaida, Sp.cdProduto, Sp.qtSolicitada as qtItem, null::integer as qtLote,
         null::integer as qtConferida, null::integer as qtCancelada
  from Faixa Fx
  join tbSaidaProduto Sp on Sp.cdSaida between Fx.Menor and Fx.Maior
  union all
  select Vlm.cdSaida, Lt.cdProduto, null, Vl.qtSolicitada,
         case when Vlm.cdVolumeStatus = 11 then Vl.qtSolicitada else Vl.qtAtendida end,
         case when Vlm.cdVolumeStatus = 11 then Vl.qtSolicitada else 0 end
  from FaixaVolumes Fv
  join tbSaidaVolumeLote Vl on Vl.cdVolume between Fv.Menor and Fv.Maior
  join Volumes Vlm on Vlm.cdVolume = Vl.cdVolume
  join tbLote Lt on Lt.cdLote = Vl.cdLote
), Itens as (
  -- one row per item (order and product) that has batch lines and was not checked whole
  select cdSaida, sum(qtItem) as qtItem, sum(qtLote) as qtLote, sum(qtConferida) as qtConferida,
         sum(qtCancelada) as qtCancelada
  from Linhas
  group by cdSaida, cdProduto
  having count(qtItem) > 0 and count(qtLote) > 0 and sum(qtItem) > sum(qtConferida)
)
select cast(extract(day from Sai.Data) as integer) as "Dia",
       cast(sum(Ite.qtItem - Ite.qtLote) as integer) as "qtFaltaAutomatica",
       cast(sum(Ite.qtLote - Ite.qtConferida) as integer) as "qtFaltaConferencia",
       cast(sum(Ite.qtCancelada) as integer) as "qtCancelada"
from Itens Ite
join Saidas Sai on Sai.cdSaida = Ite.cdSaida
group by Sai.Data
order by Sai.Data
