-- The monitor's orders (SaidasMonitor: period, client, load and route range).
-- One row per volume with products: its status and box type names, its cubage in cubic
-- metres and its weight in kilograms. A closed box (type 0) is its products' packages; a
-- returnable box is its own volume, and its own weight plus the whole packages served.
-- A package size of 0 or less counts as 1 unit per package.
with Saidas as (
  select cdSaida
  from SaidasMonitor(:pDtSaidaIni, :pDtSaidaFin, :pCdCliente, :pCdCargaIni, :pCdCargaFin, :pCdRotaIni, :pCdRotaFin)
), MonitorVolumes as (
  select Vlm.*, Vs.nmVolumeStatus, Ct.nmCaixaTipo
  from Saidas S
  join tbSaidaVolume Vlm on Vlm.cdSaida = S.cdSaida
  join tbSaidaVolumeStatus Vs on Vs.cdVolumeStatus = Vlm.cdVolumeStatus
  join tbCaixaTipo Ct on Ct.cdCaixaTipo = Vlm.cdCaixaTipo
), Peso as (
  select Mv.cdVolume,
         case when Mv.cdCaixaTipo = 0
              then cast(round(cast(cast(sum(cast(Prd.Embalagem as bigint) * Prd.Volume) as float8) / 1000000 as numeric), 6) as numeric(10,6))
              else cast(round(cast(cast(max(Ct.Volume) as float8) / 1000000 as numeric), 6) as numeric(10,6)) end as Volume,
         case when Mv.cdCaixaTipo = 0
              then cast(round(cast(sum(cast(Prd.Embalagem as bigint) * Prd.Peso) as numeric) / 1000, 3) as numeric(10,3))
              else cast(round(cast(Ct.Peso + sum(cast(Vp.qtAtendida / greatest(Vp.qtEmbalagem, 1) as bigint) * Prd.Peso) as numeric) / 1000, 3) as numeric(10,3)) end as PesoVlm
  from MonitorVolumes Mv
  join tbSaidaVolumeProduto Vp on Vp.cdVolume = Mv.cdVolume
  join tbProduto Prd on Prd.cdProduto = Vp.cdProduto
  join tbCaixaTipo Ct on Ct.cdCaixaTipo = Mv.cdCaixaTipo
  group by Mv.cdVolume, Mv.cdCaixaTipo, Ct.Peso
)
select Mv.cdVolume as "cdVolume", Mv.cdSaida as "cdSaida", Mv.nrVolume as "nrVolume", Mv.cdCaixaTipo as "cdCaixaTipo",
       Mv.cdVolumeStatus as "cdVolumeStatus", Mv.cdCaixa as "cdCaixa", Mv.nmVolumeStatus as "NmVolumeStatus",
       Mv.nmCaixaTipo as "NmCaixaTipo", P.PesoVlm as "PesoVlm", P.Volume as "Volume"
from MonitorVolumes Mv
join Peso P on P.cdVolume = Mv.cdVolume
order by Mv.cdSaida, Mv.cdVolume
