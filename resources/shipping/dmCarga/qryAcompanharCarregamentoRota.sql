select A.cdCarga as "cdCarga", A.cdCargaStatus as "cdCargaStatus", St.nmCargaStatus as "nmCargaStatus",
       count(distinct A.cdCliente) as "qtClientes",
       count(distinct A.cdCliente) filter (where A.Carregada = 1) as "qtClientesCarregados",
       count(*) as "qtSaidas", sum(A.Carregada) as "qtSaidasCarregadas",
       sum(A.qtVolumes) as "qtVolumes", sum(A.qtVolumesCarregados) as "qtVolumesCarregados"
from vwCargaAcompanhamento A
join tbCargaStatus St on St.cdCargaStatus = A.cdCargaStatus
where A.cdRota = :pCdRota
group by A.cdCarga, A.cdCargaStatus, St.nmCargaStatus
order by A.cdCarga
