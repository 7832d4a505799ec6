-- Shortages per day of a month: the items of the month's orders that asked for more than their
-- volumes' batch lines checked (a cancelled volume, status 11, counts its requested units as
-- checked). Items without batch lines are left out.
-- qtFaltaAutomatica: asked by the item and never reserved in a batch line; qtFaltaConferencia:
-- reserved and not checked; qtCancelada: reserved in cancelled volumes.
-- The sums per order and product are the item totals kept by triggers (tbSaidaResumoItem,
-- db/schema/150), of which only the items short of their checking are read (their partial
-- index), by the range of the month's order codes (codes grow with time), then narrowed to
-- the month's orders. (Every order has a type: the column is a required reference.)
with Periodo as not materialized (
  select Inicio, Fim from PeriodoMes(cast(:pMes as integer), cast(:pAno as integer))
), Saidas as materialized (
  select Res.cdSaida, cast(Res.dtSaida as date) as Data
  from Periodo Per
  join tbSaidaResumo Res on Res.dtSaida >= Per.Inicio and Res.dtSaida < Per.Fim
), Faixa as materialized (
  select min(cdSaida) as Menor, max(cdSaida) as Maior from Saidas
)
select cast(extract(day from Sai.Data) as integer) as "Dia",
       cast(sum(Ite.qtSolicitada - Ite.qtSolicitadaLote) as integer) as "qtFaltaAutomatica",
       cast(sum(Ite.qtSolicitadaLote - Ite.qtSolicitadaLoteCancelada - Ite.qtAtendidaLotePendente
                - Ite.qtAtendidaLoteConferida) as integer) as "qtFaltaConferencia",
       cast(sum(Ite.qtSolicitadaLoteCancelada) as integer) as "qtCancelada"
from Faixa Fx
join tbSaidaResumoItem Ite on Ite.cdSaida between Fx.Menor and Fx.Maior
join Saidas Sai on Sai.cdSaida = Ite.cdSaida
where Ite.qtItens > 0 and Ite.qtLinhasLote > 0
  and Ite.qtSolicitada > Ite.qtSolicitadaLoteCancelada + Ite.qtAtendidaLotePendente + Ite.qtAtendidaLoteConferida
group by Sai.Data
order by Sai.Data
