-- The stock movements of an invoice's confirmation, in the order they are saved: per product
-- (ordered as qryListarProdutos) its batches' entry (checked + segregated + returned units: all
-- of them come in), then its segregated units per batch and reason (Tipo 2), then its returned
-- units (Tipo 3); confirmed and work lines of every user; only quantities above 0. With the
-- product's picking address, for the types whose goods go to it.
with Entrada as (
  select cdLote, qtEntrada as qt from tbEntradaLote where cdEntrada = :pCdEntrada
  union all
  select cdLote, qtEntrada from tbEntradaConferenciaLote where cdEntrada = :pCdEntrada
  union all
  select cdLote, qtSegregada from tbEntradaSegregado where cdEntrada = :pCdEntrada
  union all
  select cdLote, qtSegregada from tbEntradaConferenciaSegregado where cdEntrada = :pCdEntrada
  union all
  select cdLote, qtDevolvida from tbEntradaDevolucao where cdEntrada = :pCdEntrada
  union all
  select cdLote, qtDevolvida from tbEntradaConferenciaDevolucao where cdEntrada = :pCdEntrada
), Segregado as (
  select cdLote, cdSegregadoMotivo as cdMotivo, qtSegregada as qt from tbEntradaSegregado where cdEntrada = :pCdEntrada
  union all
  select cdLote, cdSegregadoMotivo, qtSegregada from tbEntradaConferenciaSegregado where cdEntrada = :pCdEntrada
), Devolvido as (
  select cdLote, cdDevolucaoMotivo as cdMotivo, qtDevolvida as qt from tbEntradaDevolucao where cdEntrada = :pCdEntrada
  union all
  select cdLote, cdDevolucaoMotivo, qtDevolvida from tbEntradaConferenciaDevolucao where cdEntrada = :pCdEntrada
), Movimentos as (
  select 1 as Tipo, cdLote, 0 as cdMotivo, '' as nmMotivo, sum(qt) as qt from Entrada group by cdLote
  union all
  select 2, S.cdLote, S.cdMotivo, M.nmSegregadoMotivo, sum(S.qt)
    from Segregado S join tbSegregadoMotivo M on M.cdSegregadoMotivo = S.cdMotivo
   group by S.cdLote, S.cdMotivo, M.nmSegregadoMotivo
  union all
  select 3, D.cdLote, D.cdMotivo, M.nmDevolucaoMotivo, sum(D.qt)
    from Devolvido D join tbDevolucaoMotivo M on M.cdDevolucaoMotivo = D.cdMotivo
   group by D.cdLote, D.cdMotivo, M.nmDevolucaoMotivo
)
select L.cdProduto as "cdProduto", X.Tipo as "Tipo", X.cdLote as "cdLote", X.cdMotivo as "cdMotivo",
       X.qt as "qtMovimentada", coalesce(P.cdEndereco, 0) as "cdEndereco", coalesce(E.nmEndereco, '') as "nmEndereco"
  from Movimentos X
  join tbLote L on L.cdLote = X.cdLote
  join tbEntradaProduto EP on EP.cdEntrada = :pCdEntrada and EP.cdProduto = L.cdProduto
  join tbProduto P on P.cdProduto = L.cdProduto
  left join tbEndereco E on E.cdEndereco = P.cdEndereco
 where X.qt > 0
 order by P.nmProduto, P.cdProduto, X.Tipo, L.nmLote, L.cdLote, X.nmMotivo
