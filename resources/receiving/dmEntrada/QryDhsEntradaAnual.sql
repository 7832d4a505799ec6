-- Checked units per month of the checking date. A start date of 1900-01-01 (the caller's
-- "no date") removes the lower bound; the end bound is midnight starting the final day.
-- With a base year the window is the twelve months ending with the base month. The batch
-- and the product of a line always exist (foreign keys), so they are not joined here.
-- Without an invoice, a start date or an invoice number, the sums come from the monthly
-- totals (tbEntradaResumoMes) less the lines of invoices entered after the end bound, which
-- gives the rows of the plain sum; otherwise the lines are summed. The dates come as
-- "yyyy-mm-dd" texts and are compared as texts, so the branch not taken is left out of the
-- plan.
with Meses as (
  select R.dtMes, R.qtEntrada, R.qtLinhas
  from tbEntradaResumoMes R
  where :pCdEntrada = 0 and :pDtInicial = '1900-01-01' and :pNrFiscal = ''
  union all
  select date_trunc('month', Ent.dtConferencia)::date, -El.qtEntrada, -1
  from tbEntrada Ent
  join tbEntradaLote El on El.cdEntrada = Ent.cdEntrada
  where :pCdEntrada = 0 and :pDtInicial = '1900-01-01' and :pNrFiscal = '' and :pDtFinal <> '1900-01-01'
    and Ent.dtEntrada > cast(:pDtFinal as timestamp)
    and Ent.cdEntradaStatus = 2
  union all
  select date_trunc('month', Ent.dtConferencia)::date, El.qtEntrada, 1
  from tbEntradaLote El
  join tbEntrada Ent on Ent.cdEntrada = El.cdEntrada
  where not (:pCdEntrada = 0 and :pDtInicial = '1900-01-01' and :pNrFiscal = '')
    and (:pCdEntrada = 0 or Ent.cdEntrada = :pCdEntrada)
    and (:pDtInicial = '1900-01-01' or Ent.dtEntrada >= cast(:pDtInicial as timestamp))
    and (:pDtFinal = '1900-01-01' or Ent.dtEntrada <= cast(:pDtFinal as timestamp))
    and (:pNrFiscal = '' or Ent.nrNotaFiscal = :pNrFiscal)
    and Ent.cdEntradaStatus = 2
)
select extract(year from M.dtMes)::integer as "AnoBase", extract(month from M.dtMes)::integer as "MesBase",
       sum(M.qtEntrada) as "QtEntrada"
from Meses M
where :pAnoBase = 0
   or (M.dtMes >= make_date(:pAnoBase, 1, 1) + make_interval(months => :pMesBase - 12)
       and M.dtMes < make_date(:pAnoBase, 1, 1) + make_interval(months => :pMesBase))
group by M.dtMes
having sum(M.qtLinhas) > 0
order by M.dtMes nulls last
