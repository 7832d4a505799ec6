select A.cdRota as "cdRota", R.nmRota as "nmRota", count(distinct A.cdCarga) as "qtCargas",
       count(distinct A.cdCarga) filter (where A.cdCargaStatus = 5) as "qtCargasCarregadas",
       count(distinct A.cdCliente) as "qtClientes",
       count(distinct A.cdCliente) filter (where A.Carregada = 1) as "qtClientesCarregados",
       count(*) as "qtSaidas", sum(A.Carregada) as "qtSaidasCarregadas",
       sum(A.qtVolumes) as "qtVolumes", sum(A.qtVolumesCarregados) as "qtVolumesCarregados"
from vwCargaAcompanhamento A
join tbRota R on R.cdRota = A.cdRota
group by A.cdRota, R.nmRota
order by A.cdRota
