-- Every batch the confirmation may move, its row locked in code order before anything is
-- written (the stock lock order, TravarLotes): the batches of the invoice's checking work and
-- confirmed lines and, with automatic checking (pAnunciados = 1), the batches that carry the
-- numbers the invoice announces. A renumbering of one of them then waits for the confirmation;
-- one that came first has left its number without a batch, which the check run next refuses.
select TravarLotes(array(
         select cdLote from tbEntradaConferenciaLote where cdEntrada = :pCdEntrada
         union select cdLote from tbEntradaConferenciaSegregado where cdEntrada = :pCdEntrada
         union select cdLote from tbEntradaConferenciaDevolucao where cdEntrada = :pCdEntrada
         union select cdLote from tbEntradaLote where cdEntrada = :pCdEntrada
         union select cdLote from tbEntradaSegregado where cdEntrada = :pCdEntrada
         union select cdLote from tbEntradaDevolucao where cdEntrada = :pCdEntrada
         union select L.cdLote
                 from tbEntradaProdutoLote A
                 join tbLote L on L.cdProduto = A.cdProduto and L.nmLote = A.nmLote
                where A.cdEntrada = :pCdEntrada and :pAnunciados = 1)) as "Lotes"
