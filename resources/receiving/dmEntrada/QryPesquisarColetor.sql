select E.cdEntrada as "cdEntrada", E.dtEntrada as "dtEntrada", E.nrNotaFiscal as "nrNotaFiscal",
       E.dtNotaFiscal as "dtNotaFiscal", E.cdEntradaTipo as "cdEntradaTipo", T.nmEntradaTipo as "nmEntradaTipo",
       E.cdEntradaStatus as "cdEntradaStatus", S.nmEntradaStatus as "nmEntradaStatus",
       E.cdFornecedor as "cdFornecedor", F.nmFornecedor as "nmFornecedor"
  from tbEntrada E
  join tbEntradaTipo T on T.cdEntradaTipo = E.cdEntradaTipo
  join tbEntradaStatus S on S.cdEntradaStatus = E.cdEntradaStatus
  join tbFornecedor F on F.cdFornecedor = E.cdFornecedor
 where E.cdEntradaStatus = 1
   and cast(E.cdEntrada as text) like :pCdEntrada
   and to_char(E.dtEntrada, 'YYYY-MM-DD') like :pDtEntrada
   and E.nrNotaFiscal like :pNrNotaFiscal
   and coalesce(to_char(E.dtNotaFiscal, 'YYYY-MM-DD'), '') like :pDtNotaFiscal
   and cast(E.cdFornecedor as text) like :pCdFornecedor
   and F.nmFornecedor ilike :pNmFornecedor
   and cast(E.cdEntradaTipo as text) like :pCdEntradaTipo
 order by E.cdEntrada
