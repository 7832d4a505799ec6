select cdEntrada as "cdEntrada", cdProduto as "cdProduto", nmLote as "nmLote", qtNotaFiscal as "qtNotaFiscal"
  from tbEntradaProdutoLote where cdEntrada = :pCdEntrada
 order by cdProduto, nmLote
