select coalesce((select sum(qtDevolvida) from tbEntradaDevolucao
                  where cdEntrada = :pCdEntrada and cdLote = :pCdLote and cdDevolucaoMotivo = :pCdMotivo
                    and (:pCdUsuario = 0 or cdUsuario = :pCdUsuario)), 0)
     + coalesce((select sum(qtDevolvida) from tbEntradaConferenciaDevolucao
                  where cdEntrada = :pCdEntrada and cdLote = :pCdLote and cdDevolucaoMotivo = :pCdMotivo
                    and (:pCdUsuario = 0 or cdUsuario = :pCdUsuario)), 0) as "qtTotal"
