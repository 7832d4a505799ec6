-- Data (date): the orders' day, parameter pData
with Demanda as (
  select Cli.cdRota, count(*) as Demanda
  from TbSaidaVolume Vlm
  join TbSaida Sai on Sai.CdSaida = Vlm.CdSaida
  join tbCliente Cli on Cli.cdCliente = Sai.cdCliente
  where Sai.DtSaida >= :pData and Sai.DtSaida < :pData + 1
    and Sai.CdSaidaStatus <> 6 and Vlm.CdVolumeStatus <> 11
  group by Cli.cdRota
), Conferidos as (
  select Cli.cdRota, count(*) as Conferido
  from TbSaidaVolume Vlm
  join TbSaida Sai on Sai.CdSaida = Vlm.CdSaida
  join tbCliente Cli on Cli.cdCliente = Sai.cdCliente
  where Sai.DtSaida >= :pData and Sai.DtSaida < :pData + 1
    and Sai.CdSaidaStatus <> 6 and Vlm.CdVolumeStatus <> 11
    and Vlm.CdVolumeStatus >= 6
  group by Cli.cdRota
)
select D.cdRota as "cdRota", Rt.NmRota as "NmRota", D.Demanda as "Demanda", C.Conferido as "Conferido"
from Demanda D
join Conferidos C on C.cdRota = D.cdRota
join TbRota Rt on Rt.CdRota = D.cdRota
