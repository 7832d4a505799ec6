delete from EstoqueSegregado
where CodProduto = :pCodProduto and Lote = :pLote
  and CodMotivo = case when :pCodMotivo <= 1000 then :pCodMotivo else :pCodMotivo + 20000 end
  and Quantidade = 0
