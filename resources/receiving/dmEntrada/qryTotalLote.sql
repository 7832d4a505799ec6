select coalesce((select sum(qtEntrada) from tbEntradaLote where cdEntrada = :pCdEntrada and cdLote = :pCdLote), 0)
     + coalesce((select sum(qtEntrada) from tbEntradaConferenciaLote where cdEntrada = :pCdEntrada and cdLote = :pCdLote), 0)
       as "qtEntrada"
