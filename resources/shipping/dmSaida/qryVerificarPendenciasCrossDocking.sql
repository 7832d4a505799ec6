-- Cross-docking orders (type 2) with a volume still being picked (3).
select count(distinct Sai.cdSaida) as "qtSaidas"
from tbSaida Sai
join tbSaidaVolume V on V.cdSaida = Sai.cdSaida
where Sai.cdSaidaTipo = 2 and V.cdVolumeStatus = 3
