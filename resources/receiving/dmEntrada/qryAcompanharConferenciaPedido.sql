select EP.cdProduto as "cdProduto", P.nmProduto as "nmProduto", EP.qtNotaFiscal as "qtUnidades",
       coalesce(EP.qtEntrada, 0) + coalesce(EP.qtSegregada, 0) + coalesce(EP.qtDevolvida, 0) as "qtUnidadesConferidas"
  from tbEntradaProduto EP
  join tbProduto P on P.cdProduto = EP.cdProduto
 where EP.cdEntrada = :pCdEntrada
 order by P.nmProduto, EP.cdProduto
