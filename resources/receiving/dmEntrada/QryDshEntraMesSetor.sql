-- Checked units per sector in the base month of the checking date (every month when the
-- base year is 0), with the invoice, period and invoice-number filters of the annual query
-- and, like it, the monthly totals per product when there is no invoice, start date or
-- invoice number. The products whose sector code is 0 or whose sector has no name, and
-- those without an address, count together under "Não endereçado".
with Produtos as (
  select R.dtMes, R.cdProduto, R.qtEntrada, R.qtLinhas
  from tbEntradaResumoMes R
  where :pCdEntrada = 0 and :pDtInicial = '1900-01-01' and :pNrFiscal = ''
  union all
  select date_trunc('month', Ent.dtConferencia)::date, Lt.cdProduto, -X.qtEntrada, -1
  from tbEntrada Ent
  join tbEntradaLote X on X.cdEntrada = Ent.cdEntrada
  join tbLote Lt on Lt.cdLote = X.cdLote
  where :pCdEntrada = 0 and :pDtInicial = '1900-01-01' and :pNrFiscal = '' and :pDtFinal <> '1900-01-01'
    and Ent.dtEntrada > cast(:pDtFinal as timestamp)
    and Ent.cdEntradaStatus = 2
  union all
  select date_trunc('month', Ent.dtConferencia)::date, Lt.cdProduto, X.qtEntrada, 1
  from tbEntradaLote X
  join tbEntrada Ent on Ent.cdEntrada = X.cdEntrada
  join tbLote Lt on Lt.cdLote = X.cdLote
  where not (:pCdEntrada = 0 and :pDtInicial = '1900-01-01' and :pNrFiscal = '')
    and (:pCdEntrada = 0 or Ent.cdEntrada = :pCdEntrada)
    and (:pDtInicial = '1900-01-01' or Ent.dtEntrada >= cast(:pDtInicial as timestamp))
    and (:pDtFinal = '1900-01-01' or Ent.dtEntrada <= cast(:pDtFinal as timestamp))
    and (:pNrFiscal = '' or Ent.nrNotaFiscal = :pNrFiscal)
    and Ent.cdEntradaStatus = 2
)
select case when Sem.Setor then 'Não endereçado' else Prd.nmEnderecoSetor end as "nmEnderecoSetor",
       sum(P.qtEntrada) as "QtEntrada"
from Produtos P
join vwProduto Prd on Prd.cdProduto = P.cdProduto
cross join lateral (select coalesce(Prd.cdEnderecoSetor, 0) = 0 or coalesce(Prd.nmEnderecoSetor, '') = '' as Setor) Sem
where :pAnoBase = 0
   or (P.dtMes >= make_date(:pAnoBase, 1, 1) + make_interval(months => :pMesBase - 1)
       and P.dtMes < make_date(:pAnoBase, 1, 1) + make_interval(months => :pMesBase))
group by Sem.Setor, case when Sem.Setor then 0 else Prd.cdEnderecoSetor end,
         case when Sem.Setor then 'Não endereçado' else Prd.nmEnderecoSetor end
having sum(P.qtLinhas) > 0
order by 1
