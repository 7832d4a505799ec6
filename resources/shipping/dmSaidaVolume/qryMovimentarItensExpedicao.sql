select MovimentarItensExpedicao(:pCdVolume, :pCdUsuario, :pCdSaida) as "Linhas"
