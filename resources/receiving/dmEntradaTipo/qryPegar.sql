select T.cdEntradaTipo as "cdEntradaTipo", T.nmEntradaTipo as "nmEntradaTipo",
       C.cdEntradaTipoConferencia as "cdEntradaTipoConferencia", C.nmEntradaTipoConferencia as "nmEntradaTipoConferencia",
       T.cdEstoqueTipo as "cdEstoqueTipo"
  from tbEntradaTipo T
  join tbEntradaTipoConferencia C on C.cdEntradaTipoConferencia = T.cdEntradaTipoConferencia
  join tbEstoqueTipo E on E.cdEstoqueTipo = T.cdEstoqueTipo
 where T.cdEntradaTipo = :pCdEntradaTipo
