-- Products with a picking address matching the address filter, by code, main EAN or a
-- secondary EAN, and name. qtEAN: that of the secondary EAN equal to the EAN filter (1 when
-- none).
select Prd.cdProduto as "cdProduto", Prd.nmProduto as "nmProduto", Prd.Embalagem as "Embalagem", Prd.Altura as "Altura",
       Prd.Largura as "Largura", Prd.Comprimento as "Comprimento", Prd.Volume as "Volume", Prd.Peso as "Peso",
       Prd.Liquido as "Liquido", Prd.EstoqueMinimo as "EstoqueMinimo", Prd.EstoqueMaximo as "EstoqueMaximo",
       Prd.ValidadeMinimaEntrada as "ValidadeMinimaEntrada", Prd.cdFabricante as "cdFabricante",
       Prd.nmFabricante as "nmFabricante", Prd.cdProdutoControle as "cdProdutoControle",
       Prd.nmProdutoControle as "nmProdutoControle", Prd.cdEndereco as "cdEndereco", Prd.nmEndereco as "nmEndereco",
       coalesce(Sec.qtEAN, 1) as "qtEAN"
from vwProduto Prd
left join tbProdutoEAN Sec on Sec.cdProduto = Prd.cdProduto and Sec.Principal = 0 and Sec.nmEAN = :pEAN
where (Prd.cdProduto = :pCdProduto or Prd.nmEAN like :pEAN or Sec.nmEAN like :pEAN)
  and Prd.nmProduto ilike :pNmProduto
  and Prd.nmEndereco like :pNmEndereco
order by Prd.nmProduto, Prd.cdProduto
