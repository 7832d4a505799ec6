-- Units checked per operator and sector, one row each (the screen lays the sectors out as
-- columns). Lines of checked invoices whose checking began on or after the start and ended
-- on or before the end; a bound of 1900-01-01 (the caller's "no date") is open. A product
-- without address counts under sector 0.
select El.cdUsuario as "CdUsuario", U.nmUsuario as "NmUsuario",
       coalesce(Prd.cdEnderecoSetor, 0) as "CdEnderecoSetor", coalesce(Prd.nmEnderecoSetor, '') as "NmEnderecoSetor",
       sum(El.qtEntrada) as "QtEntrada"
from tbEntradaLote El
join tbEntrada Ent on Ent.cdEntrada = El.cdEntrada
join tbUsuario U on U.cdUsuario = El.cdUsuario
join tbLote Lt on Lt.cdLote = El.cdLote
join vwProduto Prd on Prd.cdProduto = Lt.cdProduto
where Ent.cdEntradaStatus = 2
  and (:pDtInicial = timestamp '1900-01-01' or El.DtConfIni >= :pDtInicial)
  and (:pDtFinal = timestamp '1900-01-01' or El.DtConfFin <= :pDtFinal)
group by El.cdUsuario, U.nmUsuario, coalesce(Prd.cdEnderecoSetor, 0), coalesce(Prd.nmEnderecoSetor, '')
order by U.nmUsuario, El.cdUsuario, 3
