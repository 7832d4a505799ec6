delete from tbEntradaConferenciaDevolucao
 where cdEntrada = :pCdEntrada and cdLote = :pCdLote and (:pCdUsuario = 0 or cdUsuario = :pCdUsuario)
   and cdDevolucaoMotivo = :pCdDevolucaoMotivo
