-- Units of checked invoices per sector in one month of the checking date; the sector name as
-- stored (empty for a product without address).
select Prd.nmEnderecoSetor as "NmEnderecoSetor", sum(El.qtEntrada) as "QtEntra"
from tbEntradaLote El
join tbEntrada Ent on Ent.cdEntrada = El.cdEntrada
join tbLote Lt on Lt.cdLote = El.cdLote
join vwProduto Prd on Prd.cdProduto = Lt.cdProduto
where Ent.cdEntradaStatus = 2
  and Ent.dtConferencia >= make_date(:pAnoBase, :pMesBase, 1)
  and Ent.dtConferencia < make_date(:pAnoBase, :pMesBase, 1) + interval '1 month'
group by Prd.cdEnderecoSetor, Prd.nmEnderecoSetor
