-- Closed boxes (box type 0) in status 1 that this user processed at this moment: one row per
-- batch line.
select Sai.cdSaida as "cdSaida", Sai.dtSaida as "dtSaida", Cli.cdRota as "cdRota",
       lpad(Cli.cdCliente::text, greatest(3, length(Cli.cdCliente::text)), '0') as "cdCliente",
       V.cdVolume as "cdVolume", V.nrVolume as "nrVolume", Prd.cdProduto as "cdProduto", Prd.nmProduto as "nmProduto",
       EndPrd.nmEndereco as "nmEnderecoProduto", L.nmLote as "nmLote", L.dtVencimento as "dtVencimento",
       Vl.qtSolicitada as "qtSolicitada", Vl.cdEstoqueTipo as "cdEstoqueTipo",
       case when Vl.cdEstoqueTipo = 1 then 'Área de Espera' else EndEst.nmEndereco end as "nmEnderecoEstoque"
from tbSaidaVolume V
join tbSaida Sai on Sai.cdSaida = V.cdSaida
join tbCliente Cli on Cli.cdCliente = Sai.cdCliente
join tbSaidaVolumeLote Vl on Vl.cdVolume = V.cdVolume
join tbLote L on L.cdLote = Vl.cdLote
join tbProduto Prd on Prd.cdProduto = L.cdProduto
left join tbEndereco EndPrd on EndPrd.cdEndereco = Prd.cdEndereco
left join tbEndereco EndEst on EndEst.cdEndereco = Vl.cdEndereco
where V.cdCaixaTipo = 0
  and V.cdVolumeStatus = 1
  and exists (select 1 from tbSaidaVolumeHistorico H
              where H.cdVolume = V.cdVolume and H.cdUsuario = :pCdUsuario and H.DataHora = :pDataHora::timestamp)
order by Vl.cdEstoqueTipo, 14 desc, Prd.cdProduto, Cli.cdRota, Cli.cdCliente, Sai.cdSaida, V.nrVolume
