select AlterarEstoqueEspera(:pCdLote, :pQtLote) as "qtLote"
