-- Orders and volumes per client: orders dated from the initial to the final date (each taken at
-- 00:00), of clients whose route lies between the two bounds, whose type, status and client
-- match their patterns and that ask for a product of a matching sector (ItemDoSetor,
-- db/schema/132); one row per volume whose box type exists. The volumes are read per order
-- through its key, already in their order.
select Sai.cdCliente as "CdCliente", Cli.nmCliente as "NmCliente", Sai.cdSaida as "CdSaida",
       Sai.dtSaida as "DtSaida", Tip.nmSaidaTipo as "NmSaidaTipo", Sts.nmSaidaStatus as "NmSaidaStatus",
       Sai.cdCarga as "CdCarga", Cli.cdRota as "CdRota", Rt.nmRota as "NmRota", Vol.cdVolume as "CdVolume",
       Vol.nrVolume as "NrVolume", Vol.nmCaixaTipo as "NmCaixaTipo", Vol.nmVolumeStatus as "NmVolumeStatus"
from tbSaida Sai
join tbCliente Cli on Cli.cdCliente = Sai.cdCliente
left join tbRota Rt on Rt.cdRota = Cli.cdRota
join tbSaidaTipo Tip on Tip.cdSaidaTipo = Sai.cdSaidaTipo
join tbSaidaStatus Sts on Sts.cdSaidaStatus = Sai.cdSaidaStatus
cross join lateral ItemDoSetor(Sai.cdSaida, :pCdEnderecoSetor) Setor
cross join lateral (select Vlm.cdVolume, Vlm.nrVolume, Ct.nmCaixaTipo, Vs.nmVolumeStatus
                    from tbSaidaVolume Vlm
                    join tbCaixaTipo Ct on Ct.cdCaixaTipo = Vlm.cdCaixaTipo
                    left join tbSaidaVolumeStatus Vs on Vs.cdVolumeStatus = Vlm.cdVolumeStatus
                    where Vlm.cdSaida = Sai.cdSaida
                    order by Vlm.nrVolume) Vol
where Sai.dtSaida between cast(:pDataInicial as date) and cast(:pDataFinal as date)
  and Cli.cdRota between :pCdRotaInicial and :pCdRotaFinal
  and cast(Sai.cdSaidaTipo as text) like :pCdSaidaTipo
  and cast(Sai.cdSaidaStatus as text) like :pCdSaidaStatus
  and cast(Sai.cdCliente as text) like :pCdCliente
order by Cli.nmCliente, Sai.dtSaida, Sai.cdSaida, Vol.nrVolume
