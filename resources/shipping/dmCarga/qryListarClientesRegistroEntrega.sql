select S.cdCliente as "cdCliente", Cl.nmCliente as "nmCliente", count(distinct S.cdSaida) as "qtSaidas",
       count(V.cdVolume) as "qtVolumes",
       date_trunc('minute', max(H.DataHora)) as "DtSaida", date_trunc('second', getdate()) as "DtEntrega"
from tbSaida S
join tbCliente Cl on Cl.cdCliente = S.cdCliente
join tbSaidaVolume V on V.cdSaida = S.cdSaida and V.cdVolumeStatus <> 11
left join tbSaidaVolumeHistorico H on H.cdVolume = V.cdVolume and H.cdVolumeStatus = V.cdVolumeStatus
where S.cdCarga = :pCdCarga
group by S.cdCliente, Cl.nmCliente
order by Cl.nmCliente
