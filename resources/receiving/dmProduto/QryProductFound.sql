select Prd.cdProduto as "CdProduto"
from tbProduto Prd
left join tbProdutoEAN Ean on Ean.cdProduto = Prd.cdProduto
where Prd.cdProduto = :pCdProduto
   or nullif(ltrim(Ean.nmEAN, '0'), '') = nullif(ltrim(:pEAN, '0'), '')
order by case when Prd.cdProduto = :pCdProduto then 0 else 1 end, Ean.CdEan
limit 1
