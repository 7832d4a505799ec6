-- Box tracking: each set with its number of rows first (Qtd; for the first set, the boxes in
-- status 1). Sets: available or never used (no order data); occupied, with the volumes of
-- the box's latest order (left joins: an occupied box without volume is listed too); at a
-- store and in transit, with the volumes of the latest order. The boxes and the filter are the
-- status report's (CaixasRelatorio, CaixaNoFiltro: db/schema/180).
with Caixa as (
  select Cx.*, (select max(V2.cdSaida) from tbSaidaVolume V2 where V2.cdCaixa = Cx.cdCaixa) as cdUltimaSaida
  from CaixasRelatorio() Cx
), ComVolume as (
  select C.cdCaixa, C.cdCaixaTipo, C.nmCaixaTipo, C.cdCaixaStatus, C.nmCaixaStatus, C.cdCaixaMotivoRetirada,
         C.nmCaixaMotivoRetirada, C.vlUnitario, Sai.cdSaida, Sai.dtSaida, V.nrVolume, Cli.cdRota, Rt.nmRota,
         Cli.cdCliente, Cli.nmCliente, V.cdVolumeStatus, Vs.nmVolumeStatus
  from Caixa C
  left join tbSaidaVolume V on V.cdCaixa = C.cdCaixa and V.cdSaida = C.cdUltimaSaida
  left join tbSaidaVolumeStatus Vs on Vs.cdVolumeStatus = V.cdVolumeStatus
  left join tbSaida Sai on Sai.cdSaida = V.cdSaida
  left join tbCliente Cli on Cli.cdCliente = Sai.cdCliente
  left join tbRota Rt on Rt.cdRota = Cli.cdRota
  where C.cdCaixaStatus in (2, 3, 5)
), Relatorio as (
  select (select count(*) from Caixa where cdCaixaStatus = 1)::integer as Qtd, C.cdCaixa, C.cdCaixaTipo,
         C.nmCaixaTipo, C.cdCaixaStatus, C.nmCaixaStatus, C.cdCaixaMotivoRetirada, C.nmCaixaMotivoRetirada,
         C.vlUnitario, null::bigint as cdSaida, null::timestamp as dtSaida, null::integer as nrVolume,
         null::integer as cdRota, null::varchar as nmRota, null::integer as cdCliente, null::varchar as nmCliente,
         null::integer as cdVolumeStatus, null::varchar as nmVolumeStatus
  from Caixa C
  where C.cdCaixaStatus = 1 or C.cdUltimaSaida is null
  union
  select (count(*) over ())::integer, V.*
  from ComVolume V
  where V.cdCaixaStatus = 2
  union
  select (count(*) over ())::integer, V.*
  from ComVolume V
  where V.cdCaixaStatus = 3 and V.cdSaida is not null
  union
  select (count(*) over ())::integer, V.*
  from ComVolume V
  where V.cdCaixaStatus = 5 and V.cdSaida is not null
)
select R.Qtd as "Qtd", R.cdCaixa as "cdCaixa", R.cdCaixaTipo as "cdCaixaTipo", R.nmCaixaTipo as "nmCaixaTipo",
       R.cdCaixaStatus as "cdCaixaStatus", R.nmCaixaStatus as "nmCaixaStatus",
       R.cdCaixaMotivoRetirada as "cdCaixaMotivoRetirada", R.nmCaixaMotivoRetirada as "nmCaixaMotivoRetirada",
       R.vlUnitario as "vlUnitario", R.cdSaida as "cdSaida", R.dtSaida as "dtSaida", R.nrVolume as "nrVolume",
       R.cdRota as "cdRota", R.nmRota as "nmRota", R.cdCliente as "cdCliente", R.nmCliente as "nmCliente",
       R.cdVolumeStatus as "cdVolumeStatus", R.nmVolumeStatus as "nmVolumeStatus"
from Relatorio R
where CaixaNoFiltro(R.dtSaida, R.cdCaixaStatus, R.cdRota, R.cdCliente, :pDtInicio::date, :pDtFinal::date,
                    :pCdCaixaStatus, :pCdRota, :pCdCliente)
order by R.nmCaixaStatus, R.nmCliente, R.cdCaixa, R.nrVolume
