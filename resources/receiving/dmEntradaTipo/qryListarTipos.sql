select T.cdEntradaTipo as "cdEntradaTipo", T.nmEntradaTipo as "nmEntradaTipo",
       C.cdEntradaTipoConferencia as "cdEntradaTipoConferencia", C.nmEntradaTipoConferencia as "nmEntradaTipoConferencia",
       E.cdEstoqueTipo as "cdEstoqueTipo", E.nmEstoqueTipo as "nmEstoqueTipo"
  from tbEntradaTipo T
  left join tbEntradaTipoConferencia C on C.cdEntradaTipoConferencia = T.cdEntradaTipoConferencia
  left join tbEstoqueTipo E on E.cdEstoqueTipo = T.cdEstoqueTipo
 order by T.cdEntradaTipo
