-- Units of checked invoices per sector in one month of the checking date; the sector name as
-- stored (empty for a product without address). From the monthly totals per product
-- (tbEntradaResumoMes), which hold the same sums as the lines.
select Prd.nmEnderecoSetor as "NmEnderecoSetor", sum(R.qtEntrada) as "QtEntra"
from tbEntradaResumoMes R
join vwProduto Prd on Prd.cdProduto = R.cdProduto
where R.dtMes = make_date(:pAnoBase, :pMesBase, 1)
group by Prd.cdEnderecoSetor, Prd.nmEnderecoSetor
having sum(R.qtLinhas) > 0
