select cdLote as "cdLote", nmLote as "nmLote", dtFabricacao as "dtFabricacao", dtVencimento as "dtVencimento",
       cdMotivo as "cdSegregadoMotivo", nmMotivo as "nmSegregadoMotivo", Quantidade as "qtSegregada"
  from ListarMotivosEntrada('S', :pCdEntrada, :pCdProduto, :pCdUsuario)
 order by nmLote, nmMotivo
