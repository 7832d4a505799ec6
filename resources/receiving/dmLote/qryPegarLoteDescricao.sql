select cdLote as "cdLote", cdProduto as "cdProduto", nmLote as "nmLote", dtFabricacao as "dtFabricacao",
       dtVencimento as "dtVencimento"
from tbLote
where cdProduto = :pCdProduto and nmLote = :pNmLote
