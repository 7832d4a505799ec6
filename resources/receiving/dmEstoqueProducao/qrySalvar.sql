select AlterarEstoqueProducao(:pCdEndereco, :pCdLote, :pQtLote) as "qtLote"
