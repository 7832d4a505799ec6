select AlterarEstoqueExpedicao(:pCdLote, :pQtLote) as "qtLote"
