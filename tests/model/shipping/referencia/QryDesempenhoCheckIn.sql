-- Units checked per operator and sector, one row each (the screen lays the sectors out as
-- columns). Lines of checked invoices whose checking began on or after the start and ended
-- on or before the end; a bound of 1900-01-01 (the caller's "no date") is open. A product
-- without address counts under sector 0. The lines are summed per operator and product
-- first, so the sectors and the names join a few thousand rows.
with Linhas as (
  select El.cdUsuario, Lt.cdProduto, sum(El.qtEntrada) as qtEntrada
  from tbEntradaLote El
  join tbEntrada Ent on Ent.cdEntrada = El.cdEntrada
  join tbLote Lt on Lt.cdLote = El.cdLote
  where Ent.cdEntradaStatus = 2
    and (:pDtInicial = timestamp '1900-01-01' or El.DtConfIni >= :pDtInicial)
    and (:pDtFinal = timestamp '1900-01-01' or El.DtConfFin <= :pDtFinal)
  group by El.cdUsuario, Lt.cdProduto
), PorSetor as (
  select L.cdUsuario, coalesce(Prd.cdEnderecoSetor, 0) as cdEnderecoSetor,
         coalesce(Prd.nmEnderecoSetor, '') as nmEnderecoSetor, sum(L.qtEntrada) as qtEntrada
  from Linhas L
  join vwProduto Prd on Prd.cdProduto = L.cdProduto
  group by 1, 2, 3
)
select P.cdUsuario as "CdUsuario", U.nmUsuario as "NmUsuario", P.cdEnderecoSetor as "CdEnderecoSetor",
       P.nmEnderecoSetor as "NmEnderecoSetor", P.qtEntrada as "QtEntrada"
from PorSetor P
join tbUsuario U on U.cdUsuario = P.cdUsuario
order by U.nmUsuario, P.cdUsuario, P.cdEnderecoSetor
