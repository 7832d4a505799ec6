select S.cdSaida as "cdSaida", count(V.cdVolume) as "qtVolumes", count(C.cdVolume) as "qtConferida"
from tbSaida S
join tbSaidaVolume V on V.cdSaida = S.cdSaida and V.cdVolumeStatus <> 11
left join tbCargaConferencia C on C.cdCarga = S.cdCarga and C.cdVolume = V.cdVolume
where S.cdCarga = :pCdCarga and S.cdCliente = :pCdCliente
group by S.cdSaida
order by S.cdSaida
