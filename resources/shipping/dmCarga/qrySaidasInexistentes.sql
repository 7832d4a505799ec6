-- The chosen order codes that name no order, in ascending order.
select C.cdSaida as "cdSaida"
from unnest(cast(:pCodigos as bigint[])) as C(cdSaida)
where not exists (select 1 from tbSaida S where S.cdSaida = C.cdSaida)
order by C.cdSaida
