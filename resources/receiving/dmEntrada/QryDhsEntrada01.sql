-- Totals of the invoices checked in a period: invoiced, checked, segregated and returned
-- units, and the stock still in the waiting area of their batches (each batch once). A NULL
-- bound is open; with a bound, an invoice not yet checked is out; the end bound is midnight
-- starting the final day. Always one row, NULL where nothing matches.
-- The bounds reach the index on the checking date as one range (the invoices without a
-- checking date only when both are NULL, a test made when the statement is planned), and
-- each invoice's products are summed through its own key (a month is a small part of the
-- products table, which a hash join would read whole); with no invoice and no bound, every
-- product line counts and the table is read once.
with Notas as (
  select Ent.cdEntrada
  from tbEntrada Ent
  where (:pCdEntrada = 0 or Ent.cdEntrada = :pCdEntrada)
    and Ent.dtConferencia >= coalesce(cast(:pDtInicial as timestamp), '-infinity')
    and Ent.dtConferencia <= coalesce(cast(:pDtFinal as timestamp), 'infinity')
  union all
  select Ent.cdEntrada
  from tbEntrada Ent
  where (:pCdEntrada = 0 or Ent.cdEntrada = :pCdEntrada)
    and :pDtInicial is null and :pDtFinal is null and Ent.dtConferencia is null
), Totais as (
  select sum(Ep.qtNotaFiscal) as QtNotaFiscal, sum(Ep.qtEntrada) as QtEntrada,
         sum(Ep.qtSegregada) as QtSegregado, sum(Ep.qtDevolvida) as QtDevolvida
  from (select P.qtNotaFiscal, P.qtEntrada, P.qtSegregada, P.qtDevolvida
        from Notas N
        cross join lateral (select sum(X.qtNotaFiscal) as qtNotaFiscal, sum(X.qtEntrada) as qtEntrada,
                                   sum(X.qtSegregada) as qtSegregada, sum(X.qtDevolvida) as qtDevolvida
                            from tbEntradaProduto X
                            where X.cdEntrada = N.cdEntrada) P
        where not (:pCdEntrada = 0 and :pDtInicial is null and :pDtFinal is null)
        union all
        select P.qtNotaFiscal, P.qtEntrada, P.qtSegregada, P.qtDevolvida
        from tbEntradaProduto P
        where :pCdEntrada = 0 and :pDtInicial is null and :pDtFinal is null) Ep
), Espera as (
  select sum(Es.qtLote) as QtEspera
  from (select distinct El.cdLote from Notas N join tbEntradaLote El on El.cdEntrada = N.cdEntrada) Lotes
  join tbEstoqueEspera Es on Es.cdLote = Lotes.cdLote
)
select T.QtNotaFiscal as "QtNotaFiscal", T.QtEntrada as "QtEntrada", T.QtSegregado as "QtSegregado",
       T.QtDevolvida as "QtDevolvida", E.QtEspera as "QtEspera"
from Totais T
cross join Espera E
