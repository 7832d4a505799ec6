-- Orders and volumes per client: orders dated from the initial to the final date (each taken at
-- 00:00), of clients whose route lies between the two bounds, whose type, status and client
-- match their patterns and that ask for a product of a matching sector (ItemDoSetor,
-- db/schema/132; for "%" any item: the order's kept item count, tbSaidaResumo of
-- db/schema/150, read with the period's orders instead of one lookup per order); one row per
-- volume whose box type exists.
-- The orders alone are sorted by client name, date and code; then each order's volumes are read
-- through its key, already in their order, so the final order only sorts the few volumes of
-- each order among themselves. Sorting a month's volumes whole (about 150,000 rows on a large
-- warehouse) spilled to disk; the branch of the sector not taken is cut when the statement is
-- planned (its conditions compare the bound pattern as a text, which the planner folds).
select Sai.cdCliente as "CdCliente", Sai.nmCliente as "NmCliente", Sai.cdSaida as "CdSaida",
       Sai.dtSaida as "DtSaida", Sai.nmSaidaTipo as "NmSaidaTipo", Sai.nmSaidaStatus as "NmSaidaStatus",
       Sai.cdCarga as "CdCarga", Sai.cdRota as "CdRota", Sai.nmRota as "NmRota", Vlm.cdVolume as "CdVolume",
       Vlm.nrVolume as "NrVolume", Ct.nmCaixaTipo as "NmCaixaTipo", Vs.nmVolumeStatus as "NmVolumeStatus"
from (select Sai.cdCliente, Cli.nmCliente, Sai.cdSaida, Sai.dtSaida, Tip.nmSaidaTipo, Sts.nmSaidaStatus, Sai.cdCarga,
             Cli.cdRota, Rt.nmRota
      from tbSaida Sai
      join tbCliente Cli on Cli.cdCliente = Sai.cdCliente
      left join tbRota Rt on Rt.cdRota = Cli.cdRota
      join tbSaidaTipo Tip on Tip.cdSaidaTipo = Sai.cdSaidaTipo
      join tbSaidaStatus Sts on Sts.cdSaidaStatus = Sai.cdSaidaStatus
      left join tbSaidaResumo Res
        on Res.cdSaida = Sai.cdSaida and Res.dtSaida between cast(:pDataInicial as date) and cast(:pDataFinal as date)
      left join lateral ItemDoSetor(Sai.cdSaida, :pCdEnderecoSetor) Setor on :pCdEnderecoSetor <> '%'
      where Sai.dtSaida between cast(:pDataInicial as date) and cast(:pDataFinal as date)
        and Cli.cdRota between :pCdRotaInicial and :pCdRotaFinal
        and cast(Sai.cdSaidaTipo as text) like :pCdSaidaTipo
        and cast(Sai.cdSaidaStatus as text) like :pCdSaidaStatus
        and cast(Sai.cdCliente as text) like :pCdCliente
        and case when :pCdEnderecoSetor = '%' then Res.qtItens > 0 else Setor.cdProduto is not null end
      order by Cli.nmCliente, Sai.dtSaida, Sai.cdSaida) Sai
cross join lateral (select V.cdVolume, V.nrVolume, V.cdCaixaTipo, V.cdVolumeStatus
                    from tbSaidaVolume V
                    where V.cdSaida = Sai.cdSaida
                    order by V.nrVolume) Vlm
join tbCaixaTipo Ct on Ct.cdCaixaTipo = Vlm.cdCaixaTipo
left join tbSaidaVolumeStatus Vs on Vs.cdVolumeStatus = Vlm.cdVolumeStatus
order by Sai.nmCliente, Sai.dtSaida, Sai.cdSaida, Vlm.nrVolume
