-- Stock per product, batch number and expiry: each area's balance and every reservation of
-- the batch, for the batches with any of them.
with Saldo as (
  select cdLote, qtLote as qtEspera, 0 as qtCrossDocking, 0 as qtProducao, 0 as qtExpedicao, 0 as qtReservada
  from tbEstoqueEspera
  union all
  select cdLote, 0, qtLote, 0, 0, 0 from tbEstoqueCrossDocking
  union all
  select cdLote, 0, 0, qtLote, 0, 0 from tbEstoqueProducao
  union all
  select cdLote, 0, 0, 0, qtLote, 0 from tbEstoqueExpedicao
  union all
  select cdLote, 0, 0, 0, 0, qtReservada from tbEstoqueReserva
)
select Lt.cdProduto, Prd.nmProduto, Lt.nmLote, Lt.dtVencimento,
       sum(S.qtEspera)::integer as qtEspera, sum(S.qtCrossDocking)::integer as qtCrossDocking,
       sum(S.qtProducao)::integer as qtProducao, sum(S.qtExpedicao)::integer as qtExpedicao,
       sum(S.qtReservada)::integer as qtReservada
from Saldo S
join tbLote Lt on Lt.cdLote = S.cdLote
join tbProduto Prd on Prd.cdProduto = Lt.cdProduto
where cast(Lt.cdProduto as text) like :pCdProduto
  and Lt.nmLote like :pNmLote
group by Lt.cdProduto, Prd.nmProduto, Lt.nmLote, Lt.dtVencimento
order by Lt.cdProduto, Lt.nmLote, Lt.dtVencimento
