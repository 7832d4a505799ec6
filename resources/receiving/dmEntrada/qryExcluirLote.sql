with Trabalho as (
  delete from tbEntradaConferenciaLote
   where cdEntrada = :pCdEntrada and cdLote = :pCdLote and (:pCdUsuario = 0 or cdUsuario = :pCdUsuario)
  returning cdLote
)
delete from tbEntradaLote
 where cdEntrada = :pCdEntrada and cdLote = :pCdLote and (:pCdUsuario = 0 or cdUsuario = :pCdUsuario)
