select AlterarEstoqueSegregado(:pCdLote, :pCdSegregadoMotivo, :pQtLote) as "qtLote"
