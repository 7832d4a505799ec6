select E.cdEntrada as "cdEntrada", E.dtEntrada as "dtEntrada", E.nrNotaFiscal as "nrNotaFiscal",
       E.dtNotaFiscal as "dtNotaFiscal", E.dtConferencia as "dtConferencia", E.cdEntradaTipo as "cdEntradaTipo",
       T.nmEntradaTipo as "nmEntradaTipo", E.cdEntradaStatus as "cdEntradaStatus", S.nmEntradaStatus as "nmEntradaStatus",
       E.cdImpressaoStatus as "cdImpressaoStatus", I.nmImpressaoStatus as "nmImpressaoStatus",
       E.cdFornecedor as "cdFornecedor", F.nmFornecedor as "nmFornecedor",
       coalesce(M.cdSegregadoMotivo, 0) as "cdSegregadoMotivo", coalesce(M.nmSegregadoMotivo, '') as "nmSegregadoMotivo"
  from tbEntrada E
  join tbEntradaTipo T on T.cdEntradaTipo = E.cdEntradaTipo
  join tbEntradaStatus S on S.cdEntradaStatus = E.cdEntradaStatus
  join tbImpressaoStatus I on I.cdImpressaoStatus = E.cdImpressaoStatus
  join tbFornecedor F on F.cdFornecedor = E.cdFornecedor
  left join tbSegregadoMotivo M on M.cdSegregadoMotivo = E.cdSegregadoMotivo
 where cast(E.cdEntrada as text) like :pCdEntrada
   and (cast(:pDtEntradaIni as date) is null
        or (E.dtEntrada >= cast(:pDtEntradaIni as date) and E.dtEntrada < cast(:pDtEntradaFim as date) + 1))
   and E.nrNotaFiscal like :pNrNotaFiscal
   and coalesce(to_char(E.dtNotaFiscal, 'YYYY-MM-DD'), '') like :pDtNotaFiscal
   and cast(E.cdFornecedor as text) like :pCdFornecedor
   and F.nmFornecedor ilike :pNmFornecedor
   and cast(E.cdEntradaTipo as text) like :pCdEntradaTipo
   and cast(E.cdEntradaStatus as text) like :pCdEntradaStatus
   and cast(E.cdImpressaoStatus as text) like :pCdImpressaoStatus
   and exists (select 1 from tbEntradaProduto EP
                where EP.cdEntrada = E.cdEntrada and cast(EP.cdProduto as text) like :pCdProduto)
 order by E.cdEntrada
