with Linhas as (
  select cdLote, cdSegregadoMotivo, qtSegregada from tbEntradaSegregado
   where cdEntrada = :pCdEntrada and (:pCdUsuario = 0 or cdUsuario = :pCdUsuario)
  union all
  select cdLote, cdSegregadoMotivo, qtSegregada from tbEntradaConferenciaSegregado
   where cdEntrada = :pCdEntrada and (:pCdUsuario = 0 or cdUsuario = :pCdUsuario)
)
select L.cdLote as "cdLote", L.nmLote as "nmLote", L.dtFabricacao as "dtFabricacao", L.dtVencimento as "dtVencimento",
       M.cdSegregadoMotivo as "cdSegregadoMotivo", M.nmSegregadoMotivo as "nmSegregadoMotivo",
       sum(X.qtSegregada) as "qtSegregada"
  from Linhas X
  join tbLote L on L.cdLote = X.cdLote
  join tbSegregadoMotivo M on M.cdSegregadoMotivo = X.cdSegregadoMotivo
 where L.cdProduto = :pCdProduto
 group by L.cdLote, L.nmLote, L.dtFabricacao, L.dtVencimento, M.cdSegregadoMotivo, M.nmSegregadoMotivo
 order by L.nmLote, M.nmSegregadoMotivo
