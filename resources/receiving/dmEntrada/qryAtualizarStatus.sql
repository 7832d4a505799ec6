select E.cdEntradaStatus as "cdEntradaStatus", S.nmEntradaStatus as "nmEntradaStatus"
  from tbEntrada E join tbEntradaStatus S on S.cdEntradaStatus = E.cdEntradaStatus
 where E.cdEntrada = :pCdEntrada
