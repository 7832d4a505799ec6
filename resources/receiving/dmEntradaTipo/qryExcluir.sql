delete from tbEntradaTipo where cdEntradaTipo = :pCdEntradaTipo
