-- Suppliers and products that still have the old default (or none) take the new one. The
-- values come as text; an empty text counts as 0.
with Fornecedores as (
  update tbFornecedor
  set ValidadeMinima = coalesce(cast(nullif(trim(:pValidadeNova), '') as integer), 0)
  where ValidadeMinima = coalesce(cast(nullif(trim(:pValidadeAntiga), '') as integer), 0)
     or ValidadeMinima is null
)
update tbProduto
set ValidadeMinimaEntrada = coalesce(cast(nullif(trim(:pValidadeNova), '') as integer), 0)
where ValidadeMinimaEntrada = coalesce(cast(nullif(trim(:pValidadeAntiga), '') as integer), 0)
   or ValidadeMinimaEntrada is null
