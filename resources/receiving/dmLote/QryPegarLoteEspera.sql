-- The product's batches in the waiting area (the product code compared as text).
select Lt.cdProduto as "CdProduto", Lt.cdLote as "CdLote", Lt.nmLote as "NmLote", Lt.dtFabricacao as "dtFabricacao",
       Lt.dtVencimento as "dtVencimento", E.qtLote as "QtLote", E.dtEntrada as "DtEntrada"
from tbEstoqueEspera E
join tbLote Lt on Lt.cdLote = E.cdLote
where cast(Lt.cdProduto as varchar(255)) = :pCdProduto
