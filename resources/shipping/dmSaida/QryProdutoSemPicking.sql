-- Products of the order's volumes without a picking address while the legacy stock holds them.
select distinct Vp.cdProduto as "cdProduto"
from tbSaidaVolume V
join tbSaidaVolumeProduto Vp on Vp.cdVolume = V.cdVolume
join tbProduto Prd on Prd.cdProduto = Vp.cdProduto
where V.cdSaida = :pCdSaida and coalesce(Prd.cdEndereco, 0) = 0
  and exists (select 1 from Estoque Es where Es.Cod_Prod = Vp.cdProduto)
