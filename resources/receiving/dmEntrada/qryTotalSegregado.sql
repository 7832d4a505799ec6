select coalesce((select sum(qtSegregada) from tbEntradaSegregado
                  where cdEntrada = :pCdEntrada and cdLote = :pCdLote and cdSegregadoMotivo = :pCdMotivo
                    and (:pCdUsuario = 0 or cdUsuario = :pCdUsuario)), 0)
     + coalesce((select sum(qtSegregada) from tbEntradaConferenciaSegregado
                  where cdEntrada = :pCdEntrada and cdLote = :pCdLote and cdSegregadoMotivo = :pCdMotivo
                    and (:pCdUsuario = 0 or cdUsuario = :pCdUsuario)), 0) as "qtTotal"
