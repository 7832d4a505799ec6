-- The monitor's orders (SaidasMonitor: period, client, load and route range).
-- One row per order. Orders of clients without a route are listed too (empty route name).
-- The client's name leaves the function as a plain varchar: it is given its column's size
-- again.
select S.cdSaida as "CdSaida", S.dtSaida as "DtSaida", Tp.nmSaidaTipo as "nmSaidaTipo",
       S.cdSaidaStatus as "CdSaidaStatus", St.nmSaidaStatus as "nmSaidaStatus", Rt.nmRota as "NmRota",
       S.cdCliente as "CdCliente", cast(S.nmCliente as varchar(255)) as "NmCliente", S.cdCarga as "cdCarga"
  from SaidasMonitor(:pDtSaidaIni, :pDtSaidaFin, :pCdCliente, :pCdCargaIni, :pCdCargaFin, :pCdRotaIni, :pCdRotaFin) S
  join tbSaidaStatus St on St.cdSaidaStatus = S.cdSaidaStatus
  join tbSaidaTipo Tp on Tp.cdSaidaTipo = S.cdSaidaTipo
  left join tbRota Rt on Rt.cdRota = S.cdRota
order by S.dtSaida, S.cdSaida
