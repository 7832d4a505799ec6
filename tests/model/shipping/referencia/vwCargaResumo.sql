-- A load as the searches showed it before the orders' totals were kept (the reference the tests
-- compare the load search with), under its own name.
-- A load as the searches show it: status, route, driver, truck and the driver's carrier, its
-- orders that are not cancelled and their volumes that are not cancelled, and the figures
-- recorded when loading ended (0 until then).
create or replace view vwCargaResumoReferencia as
select crg.cdCarga, crg.cdCargaStatus, sta.nmCargaStatus, crg.cdRota, rot.nmRota, crg.cdMotorista, mot.nmMotorista,
       crg.cdCaminhao, cam.nmCaminhao, cam.Placa, tra.cdTransportadora, tra.nmTransportadora,
       coalesce(qtd.qtSaidas, 0) as qtSaidas, coalesce(qtd.qtVolumes, 0) as qtVolumes, crg.dtInicial, crg.dtFinal,
       coalesce(crg.VolumeCarga, 0) as VolumeCarga, coalesce(crg.PesoCarga, 0) as PesoCarga,
       coalesce(crg.VolumeCaminhao, 0) as VolumeCaminhao, coalesce(crg.CapacidadeCaminhao, 0) as CapacidadeCaminhao
from tbCarga crg
join tbCargaStatus sta on sta.cdCargaStatus = crg.cdCargaStatus
join tbRota rot on rot.cdRota = crg.cdRota
join tbTransportadoraMotorista mot on mot.cdMotorista = crg.cdMotorista
join tbTransportadoraCaminhao cam on cam.cdCaminhao = crg.cdCaminhao
join tbTransportadora tra on tra.cdTransportadora = mot.cdTransportadora
cross join lateral (
  select count(distinct sai.cdSaida) as qtSaidas, count(vol.cdVolume) as qtVolumes
  from tbSaida sai
  join tbSaidaVolume vol on vol.cdSaida = sai.cdSaida and vol.cdVolumeStatus <> 11
  where sai.cdCarga = crg.cdCarga and sai.cdSaidaStatus <> 6
) qtd;
