-- Confirmed invoices by the day of their checking ('1900-01-01' / '2099-12-31' = no bound);
-- invoice 0 = every invoice, an empty number = every number.
select E.CdEntrada as "CdEntrada", T.nmEntradaTipo as "nmEntradaTipo", E.cdFornecedor as "cdFornecedor",
       F.nmFornecedor as "nmFornecedor", E.DtEntrada as "DtEntrada", E.dtConferencia as "dtConferencia",
       E.nrNotaFiscal as "nrNotaFiscal", sum(EP.qtNotaFiscal) as "QtFiscal", sum(coalesce(EP.qtEntrada, 0)) as "QtEntra",
       sum(coalesce(EP.qtSegregada, 0)) as "QtSegr", sum(coalesce(EP.qtDevolvida, 0)) as "QtDevol",
       min(EP.DtConfIni + coalesce(EP.HrInicio, '00:00')) as "IniConf",
       max(EP.DtConfIni + coalesce(EP.HrInicio, '00:00')) as "FimConf"
  from tbEntrada E
  join tbEntradaTipo T on T.cdEntradaTipo = E.cdEntradaTipo
  join tbFornecedor F on F.cdFornecedor = E.cdFornecedor
  join tbEntradaProduto EP on EP.cdEntrada = E.cdEntrada
 where E.cdEntradaStatus = 2
   and (:pCdEntrada = 0 or E.cdEntrada = :pCdEntrada)
   and E.dtConferencia >= cast(:pDtInicial as date) and E.dtConferencia < cast(:pDtFinal as date) + 1
   and (:pNrFiscal = '' or E.nrNotaFiscal = :pNrFiscal)
 group by E.CdEntrada, T.nmEntradaTipo, E.cdFornecedor, F.nmFornecedor, E.DtEntrada, E.dtConferencia, E.nrNotaFiscal
 order by cast(E.dtConferencia as date), E.CdEntrada
