select AlterarEstoqueCrossDocking(:pCdLote, :pQtLote) as "qtLote"
