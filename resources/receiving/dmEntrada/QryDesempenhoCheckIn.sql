-- Units checked per operator and sector, one row each (the screen lays the sectors out as
-- columns). Lines of checked invoices whose checking began on or after the start and ended
-- on or before the end; a bound of 1900-01-01 (the caller's "no date") is open. A product
-- without address counts under sector 0.
-- The lines of the period are found on their checking start day and summed per operator and
-- batch before anything else is joined; the invoice test looks only for the few invoices not
-- yet checked (every line has its invoice), on the status index, instead of hashing every
-- checked one. The batches then give the products, the products their sectors (straight from
-- the address tables: the product view's barcode is not needed), a few thousand rows.
with Linhas as (
  select El.cdUsuario, El.cdLote, sum(El.qtEntrada) as qtEntrada
  from tbEntradaLote El
  where (:pDtInicial = timestamp '1900-01-01' or El.DtConfIni >= :pDtInicial)
    and (:pDtFinal = timestamp '1900-01-01' or El.DtConfFin <= :pDtFinal)
    and not exists (select from tbEntrada Ent
                    where Ent.cdEntrada = El.cdEntrada
                      and (Ent.cdEntradaStatus < 2 or Ent.cdEntradaStatus > 2))
  group by El.cdUsuario, El.cdLote
), PorProduto as (
  select L.cdUsuario, Lt.cdProduto, sum(L.qtEntrada) as qtEntrada
  from Linhas L
  join tbLote Lt on Lt.cdLote = L.cdLote
  group by L.cdUsuario, Lt.cdProduto
), PorSetor as (
  select P.cdUsuario, coalesce(Edr.cdEnderecoSetor, 0) as cdEnderecoSetor,
         coalesce(Str.nmEnderecoSetor, '') as nmEnderecoSetor, sum(P.qtEntrada) as qtEntrada
  from PorProduto P
  join tbProduto Prd on Prd.cdProduto = P.cdProduto
  left join tbEndereco Edr on Edr.cdEndereco = Prd.cdEndereco
  left join tbEnderecoSetor Str on Str.cdEnderecoSetor = Edr.cdEnderecoSetor
  group by 1, 2, 3
)
select P.cdUsuario as "CdUsuario", U.nmUsuario as "NmUsuario", P.cdEnderecoSetor as "CdEnderecoSetor",
       P.nmEnderecoSetor as "NmEnderecoSetor", P.qtEntrada as "QtEntrada"
from PorSetor P
join tbUsuario U on U.cdUsuario = P.cdUsuario
order by U.nmUsuario, P.cdUsuario, P.cdEnderecoSetor
