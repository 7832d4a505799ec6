delete from tbEntradaConferenciaSegregado
 where cdEntrada = :pCdEntrada and cdLote = :pCdLote and (:pCdUsuario = 0 or cdUsuario = :pCdUsuario)
   and (:pCdSegregadoMotivo = 0 or cdSegregadoMotivo = :pCdSegregadoMotivo)
