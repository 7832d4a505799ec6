-- Products that still have the old default (or none) take the new one. The values come as
-- text; an empty text counts as 0.
update tbProduto
set ValidadeMinimaSaida = coalesce(cast(nullif(trim(:pValidadeNova), '') as integer), 0)
where ValidadeMinimaSaida = coalesce(cast(nullif(trim(:pValidadeAntiga), '') as integer), 0)
   or ValidadeMinimaSaida is null
