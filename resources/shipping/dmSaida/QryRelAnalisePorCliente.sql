-- Orders and volumes per client: orders dated from the initial to the final date (each taken at
-- 00:00), of clients whose route lies between the two bounds, whose type, status and client
-- match their patterns and that ask for a product of a matching sector (ItemDoSetor,
-- db/schema/132); one row per volume whose box type exists.
-- The rows come client by client in name order (the clients are few), each client's orders
-- through its index and each order's volumes through theirs, so the final order only sorts
-- the rows of one client name at a time, in memory: a month is about 150,000 volumes, which
-- sorted whole would spill to disk.
select Cli.cdCliente as "CdCliente", Cli.nmCliente as "NmCliente", Sai.cdSaida as "CdSaida",
       Sai.dtSaida as "DtSaida", Tip.nmSaidaTipo as "NmSaidaTipo", Sts.nmSaidaStatus as "NmSaidaStatus",
       Sai.cdCarga as "CdCarga", Cli.cdRota as "CdRota", Rt.nmRota as "NmRota", Vol.cdVolume as "CdVolume",
       Vol.nrVolume as "NrVolume", Vol.nmCaixaTipo as "NmCaixaTipo", Vol.nmVolumeStatus as "NmVolumeStatus"
from (select C.cdCliente, C.nmCliente, C.cdRota
      from tbCliente C
      where C.cdRota between :pCdRotaInicial and :pCdRotaFinal
        and cast(C.cdCliente as text) like :pCdCliente
      order by C.nmCliente) Cli
left join tbRota Rt on Rt.cdRota = Cli.cdRota
cross join lateral (select S.cdSaida, S.dtSaida, S.cdSaidaTipo, S.cdSaidaStatus, S.cdCarga
                    from tbSaida S
                    where S.cdCliente = Cli.cdCliente
                      and S.dtSaida between cast(:pDataInicial as date) and cast(:pDataFinal as date)
                      and cast(S.cdSaidaTipo as text) like :pCdSaidaTipo
                      and cast(S.cdSaidaStatus as text) like :pCdSaidaStatus
                    offset 0) Sai
join tbSaidaTipo Tip on Tip.cdSaidaTipo = Sai.cdSaidaTipo
join tbSaidaStatus Sts on Sts.cdSaidaStatus = Sai.cdSaidaStatus
cross join lateral ItemDoSetor(Sai.cdSaida, :pCdEnderecoSetor) Setor
cross join lateral (select Vlm.cdVolume, Vlm.nrVolume, Ct.nmCaixaTipo, Vs.nmVolumeStatus
                    from tbSaidaVolume Vlm
                    join tbCaixaTipo Ct on Ct.cdCaixaTipo = Vlm.cdCaixaTipo
                    left join tbSaidaVolumeStatus Vs on Vs.cdVolumeStatus = Vlm.cdVolumeStatus
                    where Vlm.cdSaida = Sai.cdSaida
                    offset 0) Vol
order by Cli.nmCliente, Sai.dtSaida, Sai.cdSaida, Vol.nrVolume
