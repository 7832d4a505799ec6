select cdCliente as "cdCliente", nmCliente as "nmCliente", coalesce(cdRota, 0) as "cdRota"
from tbCliente
where cast(cdCliente as text) like left(:pCdCliente, 255)
  and nmCliente ilike :pNmCliente
order by cdCliente
