-- The order with its type, status and load, and the lowest status of its volumes (0 without
-- any). The client code is negative while saiExibirDadosCliente is 0 (client data hidden);
-- without that parameter no order is found.
select Sai.cdSaida as "cdSaida", Sai.dtSaida as "dtSaida", Sai.nrDocumento as "nrDocumento",
       Sai.cdSaidaTipo as "cdSaidaTipo", Tp.nmSaidaTipo as "nmSaidaTipo",
       Sai.cdSaidaStatus as "cdSaidaStatus", St.nmSaidaStatus as "nmSaidaStatus",
       case when P.vlParametro = '0' then -Sai.cdCliente else Sai.cdCliente end as "cdCliente",
       coalesce(Sai.cdCarga, 0) as "cdCarga",
       coalesce((select min(V.cdVolumeStatus) from tbSaidaVolume V where V.cdSaida = Sai.cdSaida), 0)
         as "cdVolumeStatus"
from tbSaida Sai
join tbSaidaTipo Tp on Tp.cdSaidaTipo = Sai.cdSaidaTipo
join tbSaidaStatus St on St.cdSaidaStatus = Sai.cdSaidaStatus
join tbParametro P on lower(P.nmParametro) = lower('saiExibirDadosCliente')
where Sai.cdSaida = :pCdSaida
