with Linhas as (
  select cdLote, cdDevolucaoMotivo, qtDevolvida from tbEntradaDevolucao
   where cdEntrada = :pCdEntrada and (:pCdUsuario = 0 or cdUsuario = :pCdUsuario)
  union all
  select cdLote, cdDevolucaoMotivo, qtDevolvida from tbEntradaConferenciaDevolucao
   where cdEntrada = :pCdEntrada and (:pCdUsuario = 0 or cdUsuario = :pCdUsuario)
)
select L.cdLote as "cdLote", L.nmLote as "nmLote", L.dtFabricacao as "dtFabricacao", L.dtVencimento as "dtVencimento",
       M.cdDevolucaoMotivo as "cdDevolucaoMotivo", M.nmDevolucaoMotivo as "nmDevolucaoMotivo",
       sum(X.qtDevolvida) as "qtDevolvida"
  from Linhas X
  join tbLote L on L.cdLote = X.cdLote
  join tbDevolucaoMotivo M on M.cdDevolucaoMotivo = X.cdDevolucaoMotivo
 where L.cdProduto = :pCdProduto
 group by L.cdLote, L.nmLote, L.dtFabricacao, L.dtVencimento, M.cdDevolucaoMotivo, M.nmDevolucaoMotivo
 order by L.nmLote, M.nmDevolucaoMotivo
