-- Units checked per user in a period of checking days. For every invoice (code 0), or for a
-- checked invoice, the confirmed lines; for an invoice still open, its checking in progress.
-- A start date of 1900-01-01 (the caller's "no date") removes the lower bound.
select U.cdUsuario as "CdUsuario", U.nmUsuario as "NmUsuario", sum(El.qtEntrada) as "Entrada"
from tbEntradaLote El
join tbEntrada Ent on Ent.cdEntrada = El.cdEntrada
join tbUsuario U on U.cdUsuario = El.cdUsuario
where (:pCdEntrada = 0
       or (Ent.cdEntrada = :pCdEntrada
           and exists (select 1 from tbEntrada Sit where Sit.cdEntrada = :pCdEntrada and Sit.cdEntradaStatus = 2)))
  and (cast(:pDtInicial as date) = date '1900-01-01' or El.DtConfIni >= cast(:pDtInicial as date))
  and (cast(:pDtFinal as date) = date '1900-01-01' or El.DtConfFin <= cast(:pDtFinal as date))
group by U.cdUsuario, U.nmUsuario
union all
select U.cdUsuario, U.nmUsuario, sum(Ec.qtEntrada)
from tbEntradaConferenciaLote Ec
join tbEntrada Ent on Ent.cdEntrada = Ec.cdEntrada
join tbUsuario U on U.cdUsuario = Ec.cdUsuario
where :pCdEntrada <> 0
  and Ent.cdEntrada = :pCdEntrada
  and not exists (select 1 from tbEntrada Sit where Sit.cdEntrada = :pCdEntrada and Sit.cdEntradaStatus = 2)
  and (cast(:pDtInicial as date) = date '1900-01-01' or Ec.DtConfIni >= cast(:pDtInicial as date))
  and (cast(:pDtFinal as date) = date '1900-01-01' or Ec.DtConfIni <= cast(:pDtFinal as date))
group by U.cdUsuario, U.nmUsuario
