-- A product by code, or by an EAN equal to the text once leading zeros are stripped from both
-- (a text of zeros only matches nothing). qtEAN: that of the matched EAN row, or of the first
-- EAN row on a code match; 1 when the product has none.
select Prd.cdProduto as "cdProduto", Prd.nmProduto as "nmProduto", Prd.Embalagem as "Embalagem", Prd.Altura as "Altura",
       Prd.Largura as "Largura", Prd.Comprimento as "Comprimento", Prd.Volume as "Volume", Prd.Peso as "Peso",
       Prd.Liquido as "Liquido", Prd.EstoqueMinimo as "EstoqueMinimo", Prd.EstoqueMaximo as "EstoqueMaximo",
       Prd.ValidadeMinimaEntrada as "ValidadeMinimaEntrada", Prd.dtValidadeMinimaEntrada as "dtValidadeMinimaEntrada",
       Prd.ValidadeMinimaSaida as "ValidadeMinimaSaida", Prd.dtValidadeMinimaSaida as "dtValidadeMinimaSaida",
       Prd.nmEAN as "nmEAN", coalesce(Ean.qtEAN, 1) as "qtEAN", Prd.ControlSNGPC as "ControlSNGPC",
       Prd.cdFabricante as "cdFabricante", Prd.nmFabricante as "nmFabricante",
       Prd.cdProdutoControle as "cdProdutoControle", Prd.nmProdutoControle as "nmProdutoControle",
       Prd.cdEndereco as "cdEndereco"
from vwProduto Prd
left join tbProdutoEAN Ean on Ean.cdProduto = Prd.cdProduto
where Prd.cdProduto = :pCdProduto
   or nullif(ltrim(Ean.nmEAN, '0'), '') = nullif(ltrim(:pEAN, '0'), '')
order by case when Prd.cdProduto = :pCdProduto then 0 else 1 end, Ean.CdEan
