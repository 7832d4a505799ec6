-- Shortages per day of a month: the items of the month's orders (their type must exist) that
-- asked for more than their volumes' batch lines checked (a cancelled volume, status 11, counts
-- its requested units as checked). Items without batch lines are left out.
-- qtFaltaAutomatica: asked by the item and never reserved in a batch line; qtFaltaConferencia:
-- reserved and not checked; qtCancelada: reserved in cancelled volumes.
with Periodo as (
  select Inicio, Fim from PeriodoMes(cast(:pMes as integer), cast(:pAno as integer))
), Saidas as (
  select Sai.cdSaida, cast(Sai.dtSaida as date) as Data
  from Periodo Per
  join tbSaida Sai on Sai.dtSaida >= Per.Inicio and Sai.dtSaida < Per.Fim
  join tbSaidaTipo Tip on Tip.cdSaidaTipo = Sai.cdSaidaTipo
), Lotes as (
  select Vlm.cdSaida, Lt.cdProduto, sum(Vl.qtSolicitada) as qtSolicitada,
         sum(case when Vlm.cdVolumeStatus = 11 then Vl.qtSolicitada else Vl.qtAtendida end) as qtConferida,
         sum(case when Vlm.cdVolumeStatus = 11 then Vl.qtSolicitada else 0 end) as qtCancelada
  from Saidas Sai
  join tbSaidaVolume Vlm on Vlm.cdSaida = Sai.cdSaida
  join tbSaidaVolumeLote Vl on Vl.cdVolume = Vlm.cdVolume
  join tbLote Lt on Lt.cdLote = Vl.cdLote
  group by Vlm.cdSaida, Lt.cdProduto
)
select cast(extract(day from Sai.Data) as integer) as "Dia",
       cast(sum(Sp.qtSolicitada - Lot.qtSolicitada) as integer) as "qtFaltaAutomatica",
       cast(sum(Lot.qtSolicitada - Lot.qtConferida) as integer) as "qtFaltaConferencia",
       cast(sum(Lot.qtCancelada) as integer) as "qtCancelada"
from Saidas Sai
join tbSaidaProduto Sp on Sp.cdSaida = Sai.cdSaida
join Lotes Lot on Lot.cdSaida = Sp.cdSaida and Lot.cdProduto = Sp.cdProduto
where Sp.qtSolicitada > Lot.qtConferida
group by Sai.Data
order by Sai.Data
