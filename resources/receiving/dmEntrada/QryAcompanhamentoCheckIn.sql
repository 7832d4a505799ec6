-- Follow-up of the invoices of a period: those checked between the two days or, not yet
-- checked, entered between them (each bound midnight starting its day). Their units, the
-- load's arrival, the waiting-area stock of their batches (only for invoices checked in the
-- period) and the first and last checking start among their lines: the confirmed lines of a
-- checked invoice, the checking in progress of an open one.
with Notas as (
  select Ent.cdEntrada, Ent.dtEntrada, Ent.dtConferencia, Ent.cdEntradaStatus, St.nmEntradaStatus,
         Ent.DtChegadaCarga, Ent.HrChegadaCarga,
         Ent.dtConferencia between cast(:pDataInicial as timestamp) and cast(:pDataFinal as timestamp) as ConferidaNoPeriodo,
         Ep.QtNotaFiscal, Ep.QtEntrada, Ep.QtSegregado, Ep.QtDevolvida
  from tbEntrada Ent
  join tbEntradaStatus St on St.cdEntradaStatus = Ent.cdEntradaStatus
  -- each invoice's products through its own key (a period is a small part of the table)
  join lateral (select count(*) as Linhas, sum(P.qtNotaFiscal) as QtNotaFiscal, sum(P.qtEntrada) as QtEntrada,
                       sum(P.qtSegregada) as QtSegregado, sum(P.qtDevolvida) as QtDevolvida
                from tbEntradaProduto P
                where P.cdEntrada = Ent.cdEntrada) Ep on Ep.Linhas > 0
  where Ent.dtConferencia between cast(:pDataInicial as timestamp) and cast(:pDataFinal as timestamp)
     or (Ent.dtConferencia is null
         and Ent.dtEntrada between cast(:pDataInicial as timestamp) and cast(:pDataFinal as timestamp))
)
select N.cdEntrada as "CdEntrada", N.dtEntrada as "DtEntrada", N.dtConferencia as "DtConferencia",
       N.nmEntradaStatus as "NmEntradaStatus", to_char(N.DtChegadaCarga, 'DD/MM/YYYY') as "DtChegadaCarga",
       N.HrChegadaCarga as "HrChegadaCarga", N.QtNotaFiscal as "QtNotaFiscal", N.QtEntrada as "QtEntrada",
       N.QtSegregado as "QtSegregado", N.QtDevolvida as "QtDevolvida",
       N.DtChegadaCarga + cast(left(cast(N.HrChegadaCarga as text), 8) as time) as "ChegaCarga",
       coalesce(Esp.QtEspera, 0) as "QtEspera", Conf.ConfIni as "ConfIni", Conf.ConfFin as "ConfFin"
from Notas N
left join lateral (
  select sum(Es.qtLote) as QtEspera
  from (select distinct El.cdLote from tbEntradaLote El where El.cdEntrada = N.cdEntrada) Lotes
  join tbEstoqueEspera Es on Es.cdLote = Lotes.cdLote
  where N.ConferidaNoPeriodo
) Esp on true
left join lateral (
  select min(X.DtConfIni + X.HrInicio) as ConfIni, max(X.DtConfIni + X.HrInicio) as ConfFin
  from (select El.DtConfIni, El.HrInicio from tbEntradaLote El
        where El.cdEntrada = N.cdEntrada and N.cdEntradaStatus = 2
        union all
        select Ec.DtConfIni, Ec.HrInicio from tbEntradaConferenciaLote Ec
        where Ec.cdEntrada = N.cdEntrada and N.cdEntradaStatus <> 2) X
) Conf on true
order by N.nmEntradaStatus, N.dtConferencia nulls first, N.dtEntrada
