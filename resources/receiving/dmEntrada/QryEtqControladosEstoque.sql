-- Per batch of a controlled product: its units in the waiting area and in storage, shaped as the
-- controlled-product label list (no invoice, label to print).
with Saldos as (
  select cdLote, qtLote from tbEstoqueEspera
  union all
  select cdLote, qtLote from tbEstoqueProducao
)
select L.cdProduto as "CdProduto", 0 as "CdEntrada", L.cdLote as "CdLote", P.nmProduto as "NmProduto",
       L.nmLote as "NmLote", L.dtFabricacao as "DtFabricacao", L.dtVencimento as "DtVencimento",
       sum(S.qtLote) as "QtEntrada", 1 as "PrintEan"
  from Saldos S
  join tbLote L on L.cdLote = S.cdLote
  join vwProduto P on P.cdProduto = L.cdProduto
 where P.ControlSNGPC = 1 and L.cdProduto = :pCdProduto
 group by L.cdProduto, L.cdLote, P.nmProduto, L.nmLote, L.dtFabricacao, L.dtVencimento
 order by P.nmProduto, L.nmLote
