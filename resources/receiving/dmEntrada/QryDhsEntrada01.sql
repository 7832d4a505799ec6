-- Totals of the invoices checked in a period: invoiced, checked, segregated and returned
-- units, and the stock still in the waiting area of their batches (each batch once). A NULL
-- bound is open; with a bound, an invoice not yet checked is out; the end bound is midnight
-- starting the final day. Always one row, NULL where nothing matches.
with Notas as (
  select Ent.cdEntrada
  from tbEntrada Ent
  where (:pCdEntrada = 0 or Ent.cdEntrada = :pCdEntrada)
    and (cast(:pDtInicial as timestamp) is null or Ent.dtConferencia >= cast(:pDtInicial as timestamp))
    and (cast(:pDtFinal as timestamp) is null or Ent.dtConferencia <= cast(:pDtFinal as timestamp))
), Totais as (
  select sum(Ep.qtNotaFiscal) as QtNotaFiscal, sum(Ep.qtEntrada) as QtEntrada,
         sum(Ep.qtSegregada) as QtSegregado, sum(Ep.qtDevolvida) as QtDevolvida
  from Notas N
  join tbEntradaProduto Ep on Ep.cdEntrada = N.cdEntrada
), Espera as (
  select sum(Es.qtLote) as QtEspera
  from (select distinct El.cdLote from Notas N join tbEntradaLote El on El.cdEntrada = N.cdEntrada) Lotes
  join tbEstoqueEspera Es on Es.cdLote = Lotes.cdLote
)
select T.QtNotaFiscal as "QtNotaFiscal", T.QtEntrada as "QtEntrada", T.QtSegregado as "QtSegregado",
       T.QtDevolvida as "QtDevolvida", E.QtEspera as "QtEspera"
from Totais T
cross join Espera E
