select cdEntradaTipoConferencia as "cdEntradaTipoConferencia", nmEntradaTipoConferencia as "nmEntradaTipoConferencia"
  from tbEntradaTipoConferencia
 order by cdEntradaTipoConferencia
