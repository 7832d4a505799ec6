delete from tbSegregadoMotivo where cdSegregadoMotivo = :pCdSegregadoMotivo
