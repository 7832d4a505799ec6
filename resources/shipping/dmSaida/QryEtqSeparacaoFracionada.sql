-- The processed volumes (status 1) of an order packed in box type 1, for their labels.
select Vlm.cdSaida as "cdSaida", Vlm.cdVolume as "cdVolume", Vlm.nrVolume as "nrVolume"
from tbSaidaVolume Vlm
where Vlm.cdSaida = :pCdSaida and Vlm.cdCaixaTipo = 1 and Vlm.cdVolumeStatus = 1
order by Vlm.cdVolume
