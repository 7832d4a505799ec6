-- Per batch, the units of the order's loaded volumes, which are in the dispatch area
-- (VolumeNaExpedicao): what the order's stock exit in transit takes out of it.
select Vl.cdLote as "cdLote", sum(Vl.qtAtendida) as "qtAtendida"
from tbSaidaVolume V
join tbSaidaVolumeLote Vl on Vl.cdVolume = V.cdVolume
where V.cdSaida = :pCdSaida and V.cdVolumeStatus = 8 and VolumeNaExpedicao(V.cdVolume)
group by Vl.cdLote
having sum(Vl.qtAtendida) > 0
order by Vl.cdLote
