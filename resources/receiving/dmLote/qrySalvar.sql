-- Creates the batch, changes its dates or its number (db/schema: SalvarLote); returns its code.
select SalvarLote(:pCdProduto, :pNmLote, :pNmLoteAntigo, nullif(:pDtFabricacao, '')::timestamp,
                  nullif(:pDtVencimento, '')::timestamp, :pUsuario) as "cdLote"
