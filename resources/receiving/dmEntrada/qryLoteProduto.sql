select cdLote as "cdLote" from tbLote where cdProduto = :pCdProduto and nmLote = :pNmLote
