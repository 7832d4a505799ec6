-- The warehouse attributes of a product (the ERP creates products; they are never inserted
-- here). Returns the product's code; no row when the product does not exist.
update tbProduto set
  Embalagem = :pEmbalagem, Altura = :pAltura, Largura = :pLargura, Comprimento = :pComprimento, Volume = :pVolume,
  Peso = :pPeso, Liquido = :pLiquido, EstoqueMinimo = :pEstoqueMinimo, EstoqueMaximo = :pEstoqueMaximo,
  ValidadeMinimaEntrada = :pValidadeMinimaEntrada, ValidadeMinimaSaida = :pValidadeMinimaSaida,
  cdEndereco = case when :pCdEndereco > 0 then :pCdEndereco end,
  cdProdutoControle = :pCdProdutoControle
where cdProduto = :pCdProduto
returning cdProduto as "cdProduto"
