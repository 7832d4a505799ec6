select cdProduto as "cdProduto", nmLote as "nmLote"
  from tbEntradaProdutoLote where cdEntrada = :pCdEntrada
 order by cdProduto, nmLote
