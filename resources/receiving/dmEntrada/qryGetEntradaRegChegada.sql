select E.CdEntrada as "CdEntrada", E.DtEntrada as "DtEntrada", E.NrNotaFiscal as "NrNotaFiscal",
       E.DtNotaFiscal as "DtNotaFiscal", F.nmFornecedor as "nmFornecedor", T.nmEntradaTipo as "Tipo"
  from tbEntrada E
  join tbFornecedor F on F.cdFornecedor = E.cdFornecedor
  join tbEntradaTipo T on T.cdEntradaTipo = E.cdEntradaTipo
 where E.cdEntradaStatus = 1 and E.DtChegadaCarga is null
 order by E.DtEntrada, E.CdEntrada
