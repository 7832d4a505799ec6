-- A batch by its code: its product and number (no row: there is no such batch).
select cdProduto as "cdProduto", nmLote as "nmLote" from tbLote where cdLote = :pCdLote
