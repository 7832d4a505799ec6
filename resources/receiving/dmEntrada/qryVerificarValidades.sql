select distinct C.cdLote as "cdLote", L.cdProduto as "cdProduto"
  from tbEntradaConferenciaLote C
  join tbLote L on L.cdLote = C.cdLote
  join tbEntrada E on E.cdEntrada = C.cdEntrada
  join tbFornecedor F on F.cdFornecedor = E.cdFornecedor
 where C.cdEntrada = :pCdEntrada
   and L.dtVencimento < current_date + make_interval(months => coalesce(F.ValidadeMinima, 0))
 order by C.cdLote
