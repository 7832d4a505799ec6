-- Batches of the invoice's checking work whose product is not on the invoice: the confirmation
-- would record their units as received with no stock movement behind them.
select distinct L.cdProduto as "cdProduto", L.nmLote as "nmLote"
from (select cdLote from tbEntradaConferenciaLote where cdEntrada = :pCdEntrada
      union
      select cdLote from tbEntradaConferenciaSegregado where cdEntrada = :pCdEntrada
      union
      select cdLote from tbEntradaConferenciaDevolucao where cdEntrada = :pCdEntrada) as W
join tbLote L on L.cdLote = W.cdLote
where not exists (select 1 from tbEntradaProduto P where P.cdEntrada = :pCdEntrada and P.cdProduto = L.cdProduto)
order by 1, 2
