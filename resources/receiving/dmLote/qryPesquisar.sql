-- The product's batches by number ("like") and expiry day ("yyyy-mm-dd", or "%": any).
select cdLote, cdProduto, nmLote, dtFabricacao, dtVencimento
from tbLote
where cdProduto = :pCdProduto
  and nmLote like :pNmLote
  and coalesce(to_char(dtVencimento, 'YYYY-MM-DD'), '') like :pDtVencimento
order by nmLote
