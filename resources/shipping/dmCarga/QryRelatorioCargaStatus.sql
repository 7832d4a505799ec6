select crg.cdCarga as "CdCarga", crg.dtInicial as "DtInicial", crg.dtFinal as "dtFinal",
       crg.cdCargaStatus as "cdCargaStatus", crg.nmCargaStatus as "nmCargaStatus", crg.cdRota as "CdRota",
       crg.nmRota as "nmRota", crg.cdMotorista as "CdMotorista", crg.nmMotorista as "NmMotorista",
       crg.cdCaminhao as "CdCaminhao", crg.nmCaminhao as "NmCaminhao", crg.Placa as "Placa",
       crg.cdTransportadora as "CdTransportadora", crg.nmTransportadora as "NmTransportadora",
       crg.qtSaidas as "QtSaidas", crg.qtVolumes as "QtVolumes",
       round(crg.VolumeCarga / 1000000.0, 3) as "VolumeCarga", round(crg.PesoCarga / 1000.0, 3) as "PesoCarga",
       round(crg.VolumeCaminhao / 1000000.0, 3) as "VolumeCaminhao",
       round(crg.CapacidadeCaminhao / 1000.0, 3) as "CapacidadeCaminhao",
       sai.cdSaida as "CdSaida", sai.dtSaida as "DtSaida", sai.cdCliente as "CdCliente", cli.nmCliente as "nmCliente",
       med.QtVolSaida as "QtVolSaida", round(med.Volume) as "Volume", round(med.Peso) as "Peso"
from vwCargaResumo crg
join tbSaida sai on sai.cdCarga = crg.cdCarga
join tbCliente cli on cli.cdCliente = sai.cdCliente
cross join lateral (
  select count(*) as QtVolSaida, coalesce(sum(vm.Volume), 0) as Volume, coalesce(sum(vm.Peso), 0) as Peso
  from vwSaidaVolumeMedida vm
  where vm.cdSaida = sai.cdSaida and vm.cdVolumeStatus <> 11
) med
where cast(crg.cdCarga as text) like :pCdCarga
  and cast(crg.cdRota as text) like :pCdRota
  and crg.Placa ilike :pPlaca
  and (cast(crg.cdMotorista as text) like :pMotorista or crg.nmMotorista ilike '%' || :pMotorista || '%')
  and (cast(crg.cdCaminhao as text) like :pCaminhao or crg.nmCaminhao ilike '%' || :pCaminhao || '%')
  and (cast(crg.cdTransportadora as text) like :pTransportadora
       or crg.nmTransportadora ilike '%' || :pTransportadora || '%')
  and (cast(:pDataCarga as date) is null or cast(:pDataCarga as date) between crg.dtInicial and crg.dtFinal)
  and med.QtVolSaida > 0
order by crg.cdCarga, sai.cdSaida
