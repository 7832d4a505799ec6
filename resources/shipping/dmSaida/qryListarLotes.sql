-- Per batch, the units of the order's volumes that are in the dispatch area
-- (VolumeNaExpedicao): what the order's stock exit takes out of it.
select Vl.cdLote as "cdLote", sum(Vl.qtAtendida) as "qtAtendida"
from tbSaidaVolume V
join tbSaidaVolumeLote Vl on Vl.cdVolume = V.cdVolume
where V.cdSaida = :pCdSaida and VolumeNaExpedicao(V.cdVolume)
group by Vl.cdLote
having sum(Vl.qtAtendida) > 0
order by Vl.cdLote
