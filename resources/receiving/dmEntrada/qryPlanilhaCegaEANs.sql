select distinct E.cdProduto as "cdProduto", right('00000' || E.nmEAN, 5) as "nmEAN"
  from tbEntradaProduto EP
  join tbProdutoEAN E on E.cdProduto = EP.cdProduto
 where EP.cdEntrada = :pCdEntrada
 order by 1, 2
