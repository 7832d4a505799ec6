select E.cdEntrada as "cdEntrada", E.dtEntrada as "dtEntrada", E.nrNotaFiscal as "nrNotaFiscal",
       E.dtNotaFiscal as "dtNotaFiscal", E.dtConferencia as "dtConferencia", E.cdEntradaTipo as "cdEntradaTipo",
       E.cdFornecedor as "cdFornecedor", E.cdEntradaStatus as "cdEntradaStatus", S.nmEntradaStatus as "nmEntradaStatus",
       E.cdImpressaoStatus as "cdImpressaoStatus", I.nmImpressaoStatus as "nmImpressaoStatus",
       coalesce(M.cdSegregadoMotivo, 0) as "cdSegregadoMotivo", coalesce(M.nmSegregadoMotivo, '') as "nmSegregadoMotivo",
       to_char(E.DtChegadaCarga, 'DD/MM/YYYY') as "DtChegadaCarga", to_char(E.HrChegadaCarga, 'HH24:MI:SS') as "HrChegadaCarga",
       E.TpMarcacao as "TpMarcacao", E.DtChegadaCarga + E.HrChegadaCarga as "ChegaCarga",
       case when E.cdEntradaStatus = 2
            then (select min(L.DtConfIni + coalesce(L.HrInicio, '00:00')) from tbEntradaLote L where L.cdEntrada = E.cdEntrada)
            else (select min(L.DtConfIni + coalesce(L.HrInicio, '00:00')) from tbEntradaConferenciaLote L where L.cdEntrada = E.cdEntrada)
       end as "DtConfIni",
       (select max(L.DtConfFin + coalesce(L.HrFinal, '00:00')) from tbEntradaLote L where L.cdEntrada = E.cdEntrada) as "DtConfFin"
  from tbEntrada E
  join tbEntradaStatus S on S.cdEntradaStatus = E.cdEntradaStatus
  left join tbImpressaoStatus I on I.cdImpressaoStatus = E.cdImpressaoStatus
  left join tbSegregadoMotivo M on M.cdSegregadoMotivo = E.cdSegregadoMotivo
 where E.cdEntrada = :pCdEntrada
