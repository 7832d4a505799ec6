-- Checking and re-checking per volume of the period's orders: the volumes holding a product of
-- the sector (every volume for sector 0), their served items and units, and whether a user
-- matching pCdUsuario (LIKE: "%" is every user) checked (status 6), re-checked (status 102) or
-- recorded checking errors on them. The user filter changes the flags only, never the volumes.
-- The period bounds the orders straight from the parameters, so that the date index reads one
-- month's orders. Their volumes, with their served items and units, are the volumes' totals
-- kept by triggers (tbSaidaVolumeResumo, db/schema/150); the flags and errors come from the
-- kept rows per volume and user (tbSaidaResumoConferencia: a user's history rows of status 6
-- and 102 and the errors in the user's name). Both are read by the range of the orders' or the
-- volumes' codes (codes grow with time) and joined to the period's.
with Parametros as (
  select cast(:pDataInicial as timestamp) as DataInicial, cast(:pDataFinal as timestamp) as DataFinal,
         cast(:pCdUsuario as varchar) as CdUsuario, cast(:pCdEnderecoSetor as integer) as CdEnderecoSetor
), Saidas as materialized (
  select Sai.cdSaida, Sai.dtSaida, Sai.nrDocumento, Tip.nmSaidaTipo, Sai.cdCliente, Cli.nmCliente,
         Cli.cdRota, Rt.nmRota
  from tbSaida Sai
  join tbSaidaTipo Tip on Tip.cdSaidaTipo = Sai.cdSaidaTipo
  join tbCliente Cli on Cli.cdCliente = Sai.cdCliente
  join tbRota Rt on Rt.cdRota = Cli.cdRota
  where Sai.dtSaida between cast(:pDataInicial as timestamp) and cast(:pDataFinal as timestamp)
), FaixaSaidas as materialized (
  select min(cdSaida) as Menor, max(cdSaida) as Maior from Saidas
), Volumes as materialized (
  select Sai.*, Vlm.cdVolume, cast(Vlm.qtLinhasAtendidas as bigint) as qtItens, Vlm.qtAtendida as qtUnidades
  from FaixaSaidas Fx
  join tbSaidaVolumeResumo Vlm on Vlm.cdSaida between Fx.Menor and Fx.Maior
  join Saidas Sai on Sai.cdSaida = Vlm.cdSaida
  cross join Parametros Par
  where Par.CdEnderecoSetor = 0
     or exists (select 1
                from tbSaidaVolumeProduto Vp
                join vwProduto Prd on Prd.cdProduto = Vp.cdProduto
                where Vp.cdVolume = Vlm.cdVolume and Prd.cdEnderecoSetor = Par.CdEnderecoSetor)
), Faixa as materialized (
  select min(cdVolume) as Menor, max(cdVolume) as Maior from Volumes
), Marcas as (
  select Cnf.cdVolume, bool_or(Cnf.DataHoraFim is not null) as Conferido, bool_or(Cnf.Reconferido) as Reconferido,
         sum(Cnf.qtErros) as qtErros
  from Faixa Fx
  cross join Parametros Par
  join tbSaidaResumoConferencia Cnf on Cnf.cdVolume between Fx.Menor and Fx.Maior
  where cast(Cnf.cdUsuario as varchar) like Par.CdUsuario
  group by Cnf.cdVolume
), Flags as (
  select Vol.*,
         case when Mar.Conferido then 1 else 0 end as Conferido,
         case when Mar.Reconferido then 1 else 0 end as Reconferido,
         coalesce(Mar.qtErros, 0) as qtErros
  from Volumes Vol
  left join Marcas Mar on Mar.cdVolume = Vol.cdVolume
  where Vol.qtItens > 0
)
select Vol.cdSaida as "cdSaida", Vol.dtSaida as "dtSaida", Vol.nrDocumento as "nrDocumento",
       Vol.nmSaidaTipo as "nmSaidaTipo", Vol.cdCliente as "cdCliente", Vol.nmCliente as "nmCliente",
       Vol.cdRota as "cdRota", Vol.nmRota as "nmRota", Vol.cdVolume as "cdVolume",
       1 as "qtVolumes", 0 as "GH1Conf", 0 as "GH1ReConf", 0 as "GH1VolErros",
       (select count(*) from Volumes) as "Demanda",
       Vol.Conferido as "qtVolumesConferidos",
       Vol.Conferido * Vol.qtItens as "qtItensConferidos",
       Vol.Conferido * Vol.qtUnidades as "qtUnidadesConferidas",
       Vol.Reconferido as "qtVolumesReconferidos",
       Vol.Reconferido * Vol.qtItens as "qtItensReconferidos",
       Vol.Reconferido * Vol.qtUnidades as "qtUnidadesReconferidas",
       case when Vol.qtErros > 0 then 1 else 0 end as "qtVolumesErros",
       Vol.qtErros as "qtItensErros"
from Flags Vol
