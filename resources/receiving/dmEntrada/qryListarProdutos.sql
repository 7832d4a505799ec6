select EP.cdProduto as "cdProduto", P.nmProduto as "nmProduto", P.nmEndereco as "nmEndereco", P.Embalagem as "Embalagem",
       EP.qtNotaFiscal as "qtNotaFiscal", coalesce(EP.qtEntrada, 0) as "qtEntrada",
       coalesce(EP.qtSegregada, 0) as "qtSegregada", coalesce(EP.qtDevolvida, 0) as "qtDevolvida",
       EP.qtNotaFiscal - (coalesce(EP.qtEntrada, 0) + coalesce(EP.qtSegregada, 0) + coalesce(EP.qtDevolvida, 0)) as "qtDivergente"
  from tbEntradaProduto EP
  join vwProduto P on P.cdProduto = EP.cdProduto
 where EP.cdEntrada = :pCdEntrada
 order by P.nmProduto, EP.cdProduto
