-- Where the boxes are: available or never used (no order data), occupied or in transit (each
-- volume of the box's latest order), at a store (the volume whose current status was set
-- last). Dates "yyyy-mm-dd" or NULL (no bound); status, client and route 0 = all.
with Caixa as (
  select Cx.cdCaixa, Cx.cdCaixaTipo, Ct.nmCaixaTipo, Cx.cdCaixaStatus, St.nmCaixaStatus,
         Cx.cdCaixaMotivoRetirada, Mr.nmCaixaMotivoRetirada, Ct.vlUnitario
  from tbCaixa Cx
  join tbCaixaTipo Ct on Ct.cdCaixaTipo = Cx.cdCaixaTipo
  join tbCaixaStatus St on St.cdCaixaStatus = Cx.cdCaixaStatus
  left join tbCaixaMotivoRetirada Mr on Mr.cdCaixaMotivoRetirada = Cx.cdCaixaMotivoRetirada
), Uso as (
  -- the volumes a box stands for: (box, volume)
  select C.cdCaixa, V.cdVolume
  from Caixa C
  join tbSaidaVolume V on V.cdCaixa = C.cdCaixa
  where C.cdCaixaStatus in (2, 5)
    and V.cdSaida = (select max(V2.cdSaida) from tbSaidaVolume V2 where V2.cdCaixa = C.cdCaixa)
  union all
  select C.cdCaixa, U.cdVolume
  from Caixa C
  cross join lateral (
    select V.cdVolume
    from tbSaidaVolume V
    join tbSaidaVolumeHistorico H on H.cdVolume = V.cdVolume and H.cdVolumeStatus = V.cdVolumeStatus
    where V.cdCaixa = C.cdCaixa
    order by H.DataHora desc
    limit 1) U
  where C.cdCaixaStatus = 3
), Relatorio as (
  select C.*, null::bigint as cdSaida, null::timestamp as dtSaida, null::integer as nrVolume,
         null::integer as cdRota, null::varchar as nmRota, null::integer as cdCliente, null::varchar as nmCliente,
         null::integer as cdVolumeStatus, null::varchar as nmVolumeStatus
  from Caixa C
  where C.cdCaixaStatus = 1 or not exists (select 1 from tbSaidaVolume V where V.cdCaixa = C.cdCaixa)
  union
  select C.*, Sai.cdSaida, Sai.dtSaida, V.nrVolume, Cli.cdRota, Rt.nmRota, Cli.cdCliente, Cli.nmCliente,
         V.cdVolumeStatus, Vs.nmVolumeStatus
  from Caixa C
  join Uso U on U.cdCaixa = C.cdCaixa
  join tbSaidaVolume V on V.cdVolume = U.cdVolume
  join tbSaidaVolumeStatus Vs on Vs.cdVolumeStatus = V.cdVolumeStatus
  join tbSaida Sai on Sai.cdSaida = V.cdSaida
  join tbCliente Cli on Cli.cdCliente = Sai.cdCliente
  left join tbRota Rt on Rt.cdRota = Cli.cdRota
)
select R.cdCaixa as "cdCaixa", R.cdCaixaTipo as "cdCaixaTipo", R.nmCaixaTipo as "nmCaixaTipo",
       R.cdCaixaStatus as "cdCaixaStatus", R.nmCaixaStatus as "nmCaixaStatus",
       R.cdCaixaMotivoRetirada as "cdCaixaMotivoRetirada", R.nmCaixaMotivoRetirada as "nmCaixaMotivoRetirada",
       R.vlUnitario as "vlUnitario", R.cdSaida as "cdSaida", R.dtSaida as "dtSaida", R.nrVolume as "nrVolume",
       R.cdRota as "cdRota", R.nmRota as "nmRota", R.cdCliente as "cdCliente", R.nmCliente as "nmCliente",
       R.cdVolumeStatus as "cdVolumeStatus", R.nmVolumeStatus as "nmVolumeStatus"
from Relatorio R
where (:pDtInicio::date is null or R.dtSaida::date >= :pDtInicio::date)
  and (:pDtFinal::date is null or R.dtSaida::date <= :pDtFinal::date)
  and (:pCdCaixaStatus = 0 or R.cdCaixaStatus = :pCdCaixaStatus)
  and (:pCdRota = 0 or R.cdRota = :pCdRota)
  and (:pCdCliente = 0 or R.cdCliente = :pCdCliente)
order by R.nmCaixaStatus, R.nmCliente, R.cdCaixa, R.nrVolume
