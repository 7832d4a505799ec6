-- The monitor's orders (SaidasMonitor: period, client, load and route range).
-- One row per load of the filtered orders that has a truck and a driver; weight in
-- kilograms and volume in cubic metres.
with Cargas as (
  select distinct cdCarga
  from SaidasMonitor(:pDtSaidaIni, :pDtSaidaFin, :pCdCliente, :pCdCargaIni, :pCdCargaFin, :pCdRotaIni, :pCdRotaFin)
)
select Cg.cdCarga as "CdCarga", Cg.cdCargaStatus as "CdCargaStatus", Cg.dtExpedicao as "dtExpedicao",
       Rt.nmRota as "nmRota", Cmn.nmCaminhao as "nmCaminhao", Cmn.Placa as "Placa", Mt.nmMotorista as "nmMotorista",
       cast(round(cast(Cg.PesoCarga as numeric) / 1000, 3) as numeric(10,3)) as "PesoCarga",
       cast(cast(Cg.VolumeCarga as numeric) / 1000000 as numeric(10,6)) as "VolumeCarga"
from Cargas C
join tbCarga Cg on Cg.cdCarga = C.cdCarga
join tbTransportadoraCaminhao Cmn on Cmn.cdCaminhao = Cg.cdCaminhao
join tbTransportadoraMotorista Mt on Mt.cdMotorista = Cg.cdMotorista
left join tbRota Rt on Rt.cdRota = Cg.cdRota
order by Cg.dtExpedicao nulls first, Cg.cdCarga
