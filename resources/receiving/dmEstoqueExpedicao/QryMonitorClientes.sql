-- The filtered orders: order date within the period (whole days), client (0 = every
-- client), load range and the client's route range (0 = no bound).
-- One row per client of the filtered orders that have volumes; quantities in units.
with Saidas as (
  select Sai.cdSaida, Sai.cdCliente
  from tbSaida Sai
  join tbCliente Cli on Cli.cdCliente = Sai.cdCliente
  where Sai.dtSaida >= :pDtSaidaIni and Sai.dtSaida < :pDtSaidaFin + 1
    and (:pCdCliente = 0 or Sai.cdCliente = :pCdCliente)
    and (:pCdCargaIni = 0 or Sai.cdCarga >= :pCdCargaIni)
    and (:pCdCargaFin = 0 or Sai.cdCarga <= :pCdCargaFin)
    and (:pCdRotaIni = 0 or Cli.cdRota >= :pCdRotaIni)
    and (:pCdRotaFin = 0 or Cli.cdRota <= :pCdRotaFin)
)
select Cli.cdCliente as "CdCliente", Cli.nmCliente as "NmCliente", Rt.nmRota as "NmRota",
       count(distinct S.cdSaida) as "TotPed",
       sum(Vp.qtSolicitada) as "QtSolicitada", sum(Vp.qtAtendida) as "QtAtendida",
       sum(Vp.qtSolicitada) - sum(Vp.qtAtendida) as "Corte",
       coalesce(count(distinct Vlm.cdVolume), 0) as "Volumes"
from Saidas S
join tbCliente Cli on Cli.cdCliente = S.cdCliente
join tbSaidaVolume Vlm on Vlm.cdSaida = S.cdSaida
join tbSaidaVolumeProduto Vp on Vp.cdVolume = Vlm.cdVolume
left join tbRota Rt on Rt.cdRota = Cli.cdRota
group by Cli.cdCliente, Cli.nmCliente, Rt.nmRota
order by Cli.nmCliente, Cli.cdCliente
