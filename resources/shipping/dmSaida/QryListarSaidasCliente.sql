-- The client's orders, newest first, with the status of their load (empty without one).
select Tp.nmSaidaTipo as "NmSaidaTipo", Sai.cdSaida as "CdSaida", coalesce(Sai.cdCarga, 0) as "CdCarga",
       Sai.dtSaida::date as "DtSaida", Sai.cdSaidaStatus as "CdSaidaStatus", St.nmSaidaStatus as "NmSaidaStatus",
       coalesce(Cs.nmCargaStatus, '') as "nmCargaStatus"
from tbSaida Sai
join tbSaidaTipo Tp on Tp.cdSaidaTipo = Sai.cdSaidaTipo
join tbSaidaStatus St on St.cdSaidaStatus = Sai.cdSaidaStatus
left join tbCarga C on C.cdCarga = Sai.cdCarga
left join tbCargaStatus Cs on Cs.cdCargaStatus = C.cdCargaStatus
where Sai.cdCliente = :pCdCliente
order by Sai.dtSaida desc, Sai.cdSaida desc
