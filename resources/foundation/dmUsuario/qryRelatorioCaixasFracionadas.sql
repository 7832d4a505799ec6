-- Returnable boxes (box type other than 0) in status 1 that this user processed at this
-- moment: one row per volume, with the smallest address of its products.
select Sai.cdSaida as "cdSaida", Sai.dtSaida as "dtSaida", Sai.nrDocumento as "nrDocumento",
       Ct.nmCaixaTipo as "nmCaixaTipo", Cli.cdRota as "cdRota", Rt.nmRota as "nmRota",
       case when Par.vlParametro = '0' then 0 else Cli.cdCliente end as "cdCliente",
       case when Par.vlParametro = '0' then 'DADOS DO CLIENTE OCULTOS' else Cli.nmCliente end as "nmCliente",
       V.cdVolume as "cdVolume", V.nrVolume as "nrVolume",
       (select min(coalesce(E.nmEndereco, 'ZZZ999'))
        from tbSaidaVolumeProduto Vp
        join tbProduto Prd on Prd.cdProduto = Vp.cdProduto
        left join tbEndereco E on E.cdEndereco = Prd.cdEndereco
        where Vp.cdVolume = V.cdVolume) as "nmEndereco"
from tbSaidaVolume V
join tbSaida Sai on Sai.cdSaida = V.cdSaida
join tbCaixaTipo Ct on Ct.cdCaixaTipo = V.cdCaixaTipo
join tbCliente Cli on Cli.cdCliente = Sai.cdCliente
left join tbRota Rt on Rt.cdRota = Cli.cdRota
left join tbParametro Par on lower(Par.nmParametro) = lower('saiExibirDadosCliente')
where V.cdCaixaTipo <> 0
  and V.cdVolumeStatus = 1
  and exists (select 1 from tbSaidaVolumeHistorico H
              where H.cdVolume = V.cdVolume and H.cdUsuario = :pCdUsuario and H.DataHora = :pDataHora::timestamp)
order by Cli.cdRota, Sai.cdSaida, V.nrVolume
