select CorrigirLoteConferencia(:pCdEntrada, :pCdLoteAntigo, :pCdLoteNovo, :pCdUsuarioAuth) as "qtLinhas"
