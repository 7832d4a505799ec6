-- Checking and re-checking per volume of the period's orders: the volumes holding a product of
-- the sector (every volume for sector 0), their served items and units, and whether a user
-- matching pCdUsuario (LIKE: "%" is every user) checked (status 6), re-checked (status 102) or
-- recorded checking errors on them. The user filter changes the flags only, never the volumes.
-- The period bounds the orders straight from the parameters, so that the date index reads one
-- month's orders; the flags are worked out once per volume (each is read three times below).
with Parametros as (
  select cast(:pDataInicial as timestamp) as DataInicial, cast(:pDataFinal as timestamp) as DataFinal,
         cast(:pCdUsuario as varchar) as CdUsuario, cast(:pCdEnderecoSetor as integer) as CdEnderecoSetor
), Volumes as (
  select Sai.cdSaida, Sai.dtSaida, Sai.nrDocumento, Tip.nmSaidaTipo, Sai.cdCliente, Cli.nmCliente,
         Cli.cdRota, Rt.nmRota, Vlm.cdVolume
  from Parametros Par
  join tbSaida Sai on Sai.dtSaida between cast(:pDataInicial as timestamp) and cast(:pDataFinal as timestamp)
  join tbSaidaTipo Tip on Tip.cdSaidaTipo = Sai.cdSaidaTipo
  join tbCliente Cli on Cli.cdCliente = Sai.cdCliente
  join tbRota Rt on Rt.cdRota = Cli.cdRota
  join tbSaidaVolume Vlm on Vlm.cdSaida = Sai.cdSaida
  where Par.CdEnderecoSetor = 0
     or exists (select 1
                from tbSaidaVolumeProduto Vp
                join vwProduto Prd on Prd.cdProduto = Vp.cdProduto
                where Vp.cdVolume = Vlm.cdVolume and Prd.cdEnderecoSetor = Par.CdEnderecoSetor)
), Itens as (
  select Vp.cdVolume, count(*) as qtItens, sum(Vp.qtAtendida) as qtUnidades
  from Volumes Vol
  join tbSaidaVolumeProduto Vp on Vp.cdVolume = Vol.cdVolume
  where Vp.qtAtendida > 0
  group by Vp.cdVolume
), Marcas as materialized (
  select Vol.cdVolume,
         case when exists (select 1 from tbSaidaVolumeHistorico His
                           where His.cdVolume = Vol.cdVolume and His.cdVolumeStatus = 6
                             and cast(His.cdUsuario as varchar) like Par.CdUsuario) then 1 else 0 end as Conferido,
         case when exists (select 1 from tbSaidaVolumeHistorico His
                           where His.cdVolume = Vol.cdVolume and His.cdVolumeStatus = 102
                             and cast(His.cdUsuario as varchar) like Par.CdUsuario) then 1 else 0 end as Reconferido,
         (select count(*) from tbSaidaVolumeErroConferencia Err
          where Err.cdVolume = Vol.cdVolume and cast(Err.cdUsuario as varchar) like Par.CdUsuario) as qtErros
  from Volumes Vol
  cross join Parametros Par
)
select Vol.cdSaida as "cdSaida", Vol.dtSaida as "dtSaida", Vol.nrDocumento as "nrDocumento",
       Vol.nmSaidaTipo as "nmSaidaTipo", Vol.cdCliente as "cdCliente", Vol.nmCliente as "nmCliente",
       Vol.cdRota as "cdRota", Vol.nmRota as "nmRota", Vol.cdVolume as "cdVolume",
       1 as "qtVolumes", 0 as "GH1Conf", 0 as "GH1ReConf", 0 as "GH1VolErros",
       (select count(*) from Volumes) as "Demanda",
       Mar.Conferido as "qtVolumesConferidos",
       Mar.Conferido * Ite.qtItens as "qtItensConferidos",
       Mar.Conferido * Ite.qtUnidades as "qtUnidadesConferidas",
       Mar.Reconferido as "qtVolumesReconferidos",
       Mar.Reconferido * Ite.qtItens as "qtItensReconferidos",
       Mar.Reconferido * Ite.qtUnidades as "qtUnidadesReconferidas",
       case when Mar.qtErros > 0 then 1 else 0 end as "qtVolumesErros",
       Mar.qtErros as "qtItensErros"
from Volumes Vol
join Itens Ite on Ite.cdVolume = Vol.cdVolume
join Marcas Mar on Mar.cdVolume = Vol.cdVolume
