select P.cdProduto as "cdProduto", P.nmProduto as "nmProduto", P.Embalagem as "Embalagem", P.Volume as "Volume",
       P.cdFabricante as "cdFabricante", P.nmFabricante as "nmFabricante", P.nmEAN as "nmEAN",
       P.cdEndereco as "cdEndereco", P.nmEndereco as "nmEndereco"
  from tbEntradaProduto EP
  join vwProduto P on P.cdProduto = EP.cdProduto
 where EP.cdEntrada = :pCdEntrada
 order by P.nmProduto, P.cdProduto
