-- Checked units per month of the checking date. A start date of 1900-01-01 (the caller's
-- "no date") removes the lower bound; the end bound is midnight starting the final day.
-- With a base year the window is the twelve months ending with the base month. The batch
-- and the product of a line always exist (foreign keys), so they are not joined here.
select extract(year from Ent.dtConferencia)::integer as "AnoBase",
       extract(month from Ent.dtConferencia)::integer as "MesBase",
       sum(El.qtEntrada) as "QtEntrada"
from tbEntradaLote El
join tbEntrada Ent on Ent.cdEntrada = El.cdEntrada
where (:pCdEntrada = 0 or Ent.cdEntrada = :pCdEntrada)
  and (cast(:pDtInicial as date) = date '1900-01-01' or Ent.dtEntrada >= cast(:pDtInicial as timestamp))
  and (cast(:pDtFinal as date) = date '1900-01-01' or Ent.dtEntrada <= cast(:pDtFinal as timestamp))
  and (:pNrFiscal = '' or Ent.nrNotaFiscal = :pNrFiscal)
  and Ent.cdEntradaStatus = 2
  and (:pAnoBase = 0
       or (Ent.dtConferencia >= make_date(:pAnoBase, 1, 1) + make_interval(months => :pMesBase - 12)
           and Ent.dtConferencia < make_date(:pAnoBase, 1, 1) + make_interval(months => :pMesBase)))
group by 1, 2
order by 1, 2
