delete from tbEntradaLoteValidadeMinima V
 where V.cdEntrada = :pCdEntrada
   and not exists (select 1 from tbEntradaLote L where L.cdEntrada = V.cdEntrada and L.cdLote = V.cdLote and L.qtEntrada > 0)
