select cdEntradaStatus as "cdEntradaStatus", nmEntradaStatus as "nmEntradaStatus"
  from tbEntradaStatus
 order by cdEntradaStatus
