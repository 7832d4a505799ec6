-- Loads by their moment of departure (dispatch productivity of a period) and by the window of
-- order dates they take (load search by date).
create index ixCargaExpedicao on tbCarga (dtExpedicao) where dtExpedicao is not null;
create index ixCargaJanela on tbCarga (dtInicial, dtFinal);
-- Volumes scanned on the dock, by volume (a volume scanned on any load counts as scanned).
create index ixCargaConferenciaVolume on tbCargaConferencia (cdVolume);

-- The measures of a volume, as the order lists and the load figures count them: a closed box
-- (box type 0) takes the largest package of its lines (pack units x product volume) and
-- weighs its packages (pack units x product weight); a box takes its type's volume and weighs
-- the type's weight plus its served units' (served / pack units x product weight). qtLinhas:
-- its product lines.
create view vwSaidaVolumeMedida as
select V.cdVolume, V.cdSaida, V.nrVolume, V.cdCaixaTipo, V.cdVolumeStatus, V.cdCaixa, L.qtLinhas,
       case when V.cdCaixaTipo = 0 then L.CubagemFechada else coalesce(Ct.Volume, 0) end::numeric as Volume,
       case when V.cdCaixaTipo = 0 then L.PesoFechado else coalesce(Ct.Peso, 0) + L.PesoLinhas end::numeric as Peso
from tbSaidaVolume V
left join tbCaixaTipo Ct on Ct.cdCaixaTipo = V.cdCaixaTipo
cross join lateral (
  select count(*) as qtLinhas,
         coalesce(max(Vp.qtEmbalagem * coalesce(Prd.Volume, 0)), 0) as CubagemFechada,
         coalesce(sum(Vp.qtEmbalagem * coalesce(Prd.Peso, 0)), 0) as PesoFechado,
         coalesce(sum(Vp.qtAtendida::numeric / nullif(Vp.qtEmbalagem, 0) * coalesce(Prd.Peso, 0)), 0) as PesoLinhas
  from tbSaidaVolumeProduto Vp
  left join tbProduto Prd on Prd.cdProduto = Vp.cdProduto
  where Vp.cdVolume = V.cdVolume
) L;

-- A load as the searches show it: status, route, driver, truck and the driver's carrier, its
-- orders that are not cancelled and their volumes that are not cancelled, and the figures
-- recorded when loading ended (0 until then).
create view vwCargaResumo as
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

-- Loading progress of an order on a load in status 5 or lower: its volumes that are not
-- cancelled and, of those, the loaded ones (every volume of a load in status 5, the scanned
-- ones of a load in status 4, none below); Carregada when the load is in 5, or in 4 with
-- every volume scanned.
create view vwCargaAcompanhamento as
select crg.cdCarga, crg.cdCargaStatus, crg.cdRota, sai.cdSaida, sai.cdCliente, vol.qtVolumes,
       case when crg.cdCargaStatus = 5 then vol.qtVolumes
            when crg.cdCargaStatus = 4 then vol.qtConferidos end as qtVolumesCarregados,
       case when crg.cdCargaStatus = 5 or (crg.cdCargaStatus = 4 and vol.qtConferidos = vol.qtVolumes) then 1 else 0
       end as Carregada
from tbCarga crg
join tbSaida sai on sai.cdCarga = crg.cdCarga
cross join lateral (
  select count(*) as qtVolumes, count(cnf.cdVolume) as qtConferidos
  from tbSaidaVolume v
  left join tbCargaConferencia cnf on cnf.cdCarga = crg.cdCarga and cnf.cdVolume = v.cdVolume
  where v.cdSaida = sai.cdSaida and v.cdVolumeStatus <> 11
) vol
where crg.cdCargaStatus <= 5 and vol.qtVolumes > 0;
