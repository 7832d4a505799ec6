-- Service level per order (AtendimentoSaida, db/schema/131), by the day's text "dd-mm-yyyy"
-- (so by day of the month first), client and order.
select A.CdSaida as "CdSaida", A.CdCliente as "CdCliente", A.NmCliente as "NmCliente", A.DtSaida as "DtSaida",
       A.nmSaidaStatus as "nmSaidaStatus", A.QtSolicitada as "QtSolicitada", A.QtAtendida as "QtAtendida",
       A.PercAtendimento as "PercAtendimento"
from AtendimentoSaidaReferencia(:pCdCliente, :pCdSaidaTipo, :pCdSaidaStatus, :pCdRotaInicial, :pCdRotaFinal,
                      :pDtSaidaInicial, :pDtSaidaFinal) A
order by A.DtSaida, A.CdCliente, A.CdSaida
