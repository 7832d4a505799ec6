-- The checking lookup: by code or by an EAN exactly equal to the text (leading zeros count).
select Prd.cdProduto as "cdProduto", Prd.nmProduto as "nmProduto", coalesce(Ean.qtEAN, 1) as "QtdEAN"
from tbProduto Prd
left join tbProdutoEAN Ean on Ean.cdProduto = Prd.cdProduto
where Prd.cdProduto = :pCdProduto
   or Ean.nmEAN = :pEAN
order by case when Prd.cdProduto = :pCdProduto then 0 else 1 end, Ean.CdEan
