-- Checking and re-checking per volume of the period's orders: the volumes holding a product of
-- the sector (every volume for sector 0), their served items and units, and whether a user
-- matching pCdUsuario (LIKE: "%" is every user) checked (status 6), re-checked (status 102) or
-- recorded checking errors on them. The user filter changes the flags only, never the volumes.
-- The period bounds the orders straight from the parameters, so that the date index reads one
-- month's orders. Their volumes, with their served items and units, are the volumes' totals
-- kept by triggers (tbSaidaVolumeResumo, db/schema/150); the flags and errors come from the
-- kept rows per volume and user (tbSaidaResumoConferencia: a user's history rows of status 6
-- and 102 and the errors in the user's name), looked up per returned volume by that table's key.
-- (Grouped over the range of volume codes and joined afterwards, the flags' row count was
-- guessed from a LIKE pattern unknown when planning; on a smaller warehouse the guess turned
-- the join into a nested loop over both lists: 28 s and more instead of 0.2 s.) The volumes'
-- totals are read by the range of the orders' codes (codes grow with time) and joined to the
-- period's. A sector is resolved once per product (the products whose picking address lies
-- in it), then matched against those products' lines in the period's range of volume codes
-- (read from the index by product and volume, db/schema/059), instead of looking up each
-- volume's lines and their products. The period's orders are the outbound reports'
-- (SaidasRelatorio, db/schema/180); the volume list carries their names, so that the rows
-- returned need no second join to them.
with Parametros as (
  select cast(:pCdUsuario as varchar) as CdUsuario, cast(:pCdEnderecoSetor as integer) as CdEnderecoSetor
), FaixaSaidas as materialized (
  select min(Sai.cdSaida) as Menor, max(Sai.cdSaida) as Maior
  from SaidasRelatorio(cast(:pDataInicial as timestamp), cast(:pDataFinal as timestamp)) Sai
), Faixa as materialized (
  select min(Vlm.cdVolume) as Menor, max(Vlm.cdVolume) as Maior
  from FaixaSaidas Fx
  join tbSaidaVolume Vlm on Vlm.cdSaida between Fx.Menor and Fx.Maior
), DoSetor as (
  select Vp.cdVolume
  from tbSaidaVolumeProduto Vp
  join tbProduto Prd on Prd.cdProduto = Vp.cdProduto
  join tbEndereco Edr on Edr.cdEndereco = Prd.cdEndereco
  cross join Parametros Par
  where Vp.cdVolume between (select Menor from Faixa) and (select Maior from Faixa)
    and Edr.cdEnderecoSetor = Par.CdEnderecoSetor
), Volumes as materialized (
  select Vlm.cdSaida, Sai.dtSaida, Sai.nrDocumento, Sai.nmSaidaTipo, Sai.cdCliente, Sai.nmCliente, Sai.cdRota,
         Sai.nmRota, Vlm.cdVolume, cast(Vlm.qtLinhasAtendidas as bigint) as qtItens, Vlm.qtAtendida as qtUnidades
  from SaidasRelatorio(cast(:pDataInicial as timestamp), cast(:pDataFinal as timestamp)) Sai
  cross join FaixaSaidas Fx
  join tbSaidaVolumeResumo Vlm on Vlm.cdSaida = Sai.cdSaida and Vlm.cdSaida between Fx.Menor and Fx.Maior
  cross join Parametros Par
  where Par.CdEnderecoSetor = 0 or Vlm.cdVolume in (select cdVolume from DoSetor)
)
select Vol.cdSaida as "cdSaida", Vol.dtSaida as "dtSaida", Vol.nrDocumento as "nrDocumento",
       Vol.nmSaidaTipo as "nmSaidaTipo", Vol.cdCliente as "cdCliente", Vol.nmCliente as "nmCliente",
       Vol.cdRota as "cdRota", Vol.nmRota as "nmRota", Vol.cdVolume as "cdVolume",
       1 as "qtVolumes", 0 as "GH1Conf", 0 as "GH1ReConf", 0 as "GH1VolErros",
       (select count(*) from Volumes) as "Demanda",
       case when Mar.Conferido then 1 else 0 end as "qtVolumesConferidos",
       case when Mar.Conferido then Vol.qtItens else 0 end as "qtItensConferidos",
       case when Mar.Conferido then Vol.qtUnidades else 0 end as "qtUnidadesConferidas",
       case when Mar.Reconferido then 1 else 0 end as "qtVolumesReconferidos",
       case when Mar.Reconferido then Vol.qtItens else 0 end as "qtItensReconferidos",
       case when Mar.Reconferido then Vol.qtUnidades else 0 end as "qtUnidadesReconferidas",
       case when Mar.qtErros > 0 then 1 else 0 end as "qtVolumesErros",
       coalesce(Mar.qtErros, 0) as "qtItensErros"
from Volumes Vol
left join lateral (
  select bool_or(Cnf.DataHoraFim is not null) as Conferido, bool_or(Cnf.Reconferido) as Reconferido,
         sum(Cnf.qtErros) as qtErros
  from tbSaidaResumoConferencia Cnf
  where Cnf.cdVolume = Vol.cdVolume
    and cast(Cnf.cdUsuario as varchar) like (select CdUsuario from Parametros)
) Mar on true
where Vol.qtItens > 0
