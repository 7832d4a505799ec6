-- The invoice line of the product, locked until the end of the checking entry's transaction:
-- two stations checking the same line wait for each other, so the second one computes what is
-- still allowed from the first one's result. No row: the product is not on the invoice.
select qtNotaFiscal - (coalesce(qtEntrada, 0) + coalesce(qtSegregada, 0) + coalesce(qtDevolvida, 0)) as "qtDivergente"
  from tbEntradaProduto
 where cdEntrada = :pCdEntrada and cdProduto = :pCdProduto
   for update
