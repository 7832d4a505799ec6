select A.cdCliente as "cdCliente", Cl.nmCliente as "nmCliente", count(*) as "qtSaidas",
       sum(A.Carregada) as "qtSaidasCarregadas", sum(A.qtVolumes) as "qtVolumes",
       sum(A.qtVolumesCarregados) as "qtVolumesCarregados"
from vwCargaAcompanhamento A
join tbCliente Cl on Cl.cdCliente = A.cdCliente
where A.cdCarga = :pCdCarga
group by A.cdCliente, Cl.nmCliente
order by Cl.nmCliente
