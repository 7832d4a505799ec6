-- Batch numbers the invoice announces that no batch of the product has (never registered, or
-- renumbered since): automatic checking could not count them.
select distinct A.cdProduto as "cdProduto", A.nmLote as "nmLote"
from tbEntradaProdutoLote A
where A.cdEntrada = :pCdEntrada
  and not exists (select 1 from tbLote L where L.cdProduto = A.cdProduto and L.nmLote = A.nmLote)
order by 1, 2
