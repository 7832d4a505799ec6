update tbEntradaProduto EP
   set qtEntrada = (select sum(C.qtEntrada) from tbEntradaConferenciaLote C join tbLote L on L.cdLote = C.cdLote
                     where C.cdEntrada = EP.cdEntrada and L.cdProduto = EP.cdProduto),
       qtSegregada = (select sum(C.qtSegregada) from tbEntradaConferenciaSegregado C join tbLote L on L.cdLote = C.cdLote
                       where C.cdEntrada = EP.cdEntrada and L.cdProduto = EP.cdProduto),
       qtDevolvida = (select sum(C.qtDevolvida) from tbEntradaConferenciaDevolucao C join tbLote L on L.cdLote = C.cdLote
                       where C.cdEntrada = EP.cdEntrada and L.cdProduto = EP.cdProduto),
       DtConfIni = coalesce(EP.DtConfIni, getdate()::date),
       HrInicio = case when EP.DtConfIni is null then getdate()::time else EP.HrInicio end
 where EP.cdEntrada = :pCdEntrada and EP.cdProduto = :pCdProduto
