-- Service level per order (AtendimentoSaida, db/schema/131) with the batch columns, which no
-- batch ever fills: one row per order, the five batch columns empty.
select A.CdSaida as "CdSaida", A.CdCliente as "CdCliente", A.NmCliente as "NmCliente", A.DtSaida as "DtSaida",
       A.nmSaidaStatus as "nmSaidaStatus", A.QtSolicitada as "QtSolicitada", A.QtAtendida as "QtAtendida",
       A.PercAtendimento as "PercAtendimento", cast(null as bigint) as "CdProduto",
       cast(null as varchar(255)) as "NmProduto", cast(null as varchar(255)) as "nmEnderecoSetor",
       cast(null as varchar(50)) as "NmLote", cast(null as integer) as "QtdLote"
from AtendimentoSaidaReferencia(:pCdCliente, :pCdSaidaTipo, :pCdSaidaStatus, :pCdRotaInicial, :pCdRotaFinal,
                      :pDtSaidaInicial, :pDtSaidaFinal) A
order by A.DtSaida, A.CdCliente, A.CdSaida
