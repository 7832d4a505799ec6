-- The filtered orders: order date within the period (whole days), client (0 = every
-- client), load range and the client's route range (0 = no bound).
-- One row per load of the filtered orders that has a truck and a driver; weight in
-- kilograms and volume in cubic metres.
with Cargas as (
  select distinct Sai.cdCarga
  from tbSaida Sai
  join tbCliente Cli on Cli.cdCliente = Sai.cdCliente
  where Sai.dtSaida >= :pDtSaidaIni and Sai.dtSaida < :pDtSaidaFin + 1
    and (:pCdCliente = 0 or Sai.cdCliente = :pCdCliente)
    and (:pCdCargaIni = 0 or Sai.cdCarga >= :pCdCargaIni)
    and (:pCdCargaFin = 0 or Sai.cdCarga <= :pCdCargaFin)
    and (:pCdRotaIni = 0 or Cli.cdRota >= :pCdRotaIni)
    and (:pCdRotaFin = 0 or Cli.cdRota <= :pCdRotaFin)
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
