select cdLote as "cdLote", nmLote as "nmLote", dtFabricacao as "dtFabricacao", dtVencimento as "dtVencimento",
       cdMotivo as "cdDevolucaoMotivo", nmMotivo as "nmDevolucaoMotivo", Quantidade as "qtDevolvida"
  from ListarMotivosEntrada('D', :pCdEntrada, :pCdProduto, :pCdUsuario)
 order by nmLote, nmMotivo
