-- The filtered orders: order date within the period (whole days), client (0 = every
-- client), load range and the client's route range (0 = no bound).
-- One row per order. Orders of clients without a route are listed too (empty route name).
select Sai.cdSaida as "CdSaida", Sai.dtSaida as "DtSaida", Tp.nmSaidaTipo as "nmSaidaTipo",
       Sai.cdSaidaStatus as "CdSaidaStatus", St.nmSaidaStatus as "nmSaidaStatus", Rt.nmRota as "NmRota",
       Sai.cdCliente as "CdCliente", Cli.nmCliente as "NmCliente", Sai.cdCarga as "cdCarga"
  from tbSaida Sai
  join tbCliente Cli on Cli.cdCliente = Sai.cdCliente
  join tbSaidaStatus St on St.cdSaidaStatus = Sai.cdSaidaStatus
  join tbSaidaTipo Tp on Tp.cdSaidaTipo = Sai.cdSaidaTipo
  left join tbRota Rt on Rt.cdRota = Cli.cdRota
  where Sai.dtSaida >= :pDtSaidaIni and Sai.dtSaida < :pDtSaidaFin + 1
    and (:pCdCliente = 0 or Sai.cdCliente = :pCdCliente)
    and (:pCdCargaIni = 0 or Sai.cdCarga >= :pCdCargaIni)
    and (:pCdCargaFin = 0 or Sai.cdCarga <= :pCdCargaFin)
    and (:pCdRotaIni = 0 or Cli.cdRota >= :pCdRotaIni)
    and (:pCdRotaFin = 0 or Cli.cdRota <= :pCdRotaFin)
order by Sai.dtSaida, Sai.cdSaida
