select cdCliente as "cdCliente", nmCliente as "nmCliente", coalesce(cdRota, 0) as "cdRota"
from tbCliente
where cdCliente = :pCdCliente
