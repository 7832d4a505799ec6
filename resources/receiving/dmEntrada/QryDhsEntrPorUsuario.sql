-- Units checked per user in a period of checking days. For every invoice (code 0), or for a
-- checked invoice, the confirmed lines; for an invoice still open, its checking in progress.
-- A start date of 1900-01-01 (the caller's "no date") removes the lower bound. The dates come
-- as "yyyy-mm-dd" texts and are compared as texts, so a given bound reaches the index on the
-- checking start day; the lines are summed per user before the names are joined (every line
-- has its invoice and its user: foreign keys).
select U.cdUsuario as "CdUsuario", U.nmUsuario as "NmUsuario", L.Entrada as "Entrada"
from (
  select El.cdUsuario, sum(El.qtEntrada) as Entrada
  from tbEntradaLote El
  where (:pCdEntrada = 0
         or (El.cdEntrada = :pCdEntrada
             and exists (select 1 from tbEntrada Sit where Sit.cdEntrada = :pCdEntrada and Sit.cdEntradaStatus = 2)))
    and (:pDtInicial = '1900-01-01' or El.DtConfIni >= cast(:pDtInicial as date))
    and (:pDtFinal = '1900-01-01' or El.DtConfFin <= cast(:pDtFinal as date))
  group by El.cdUsuario
  union all
  select Ec.cdUsuario, sum(Ec.qtEntrada)
  from tbEntradaConferenciaLote Ec
  where :pCdEntrada <> 0
    and Ec.cdEntrada = :pCdEntrada
    and not exists (select 1 from tbEntrada Sit where Sit.cdEntrada = :pCdEntrada and Sit.cdEntradaStatus = 2)
    and (:pDtInicial = '1900-01-01' or Ec.DtConfIni >= cast(:pDtInicial as date))
    and (:pDtFinal = '1900-01-01' or Ec.DtConfIni <= cast(:pDtFinal as date))
  group by Ec.cdUsuario
) L
join tbUsuario U on U.cdUsuario = L.cdUsuario
