select cdCliente as "cdCliente", nmCliente as "nmCliente", OrdemRota as "OrdemRota"
from tbCliente
where cdRota = :pCdRota
order by OrdemRota, cdCliente
