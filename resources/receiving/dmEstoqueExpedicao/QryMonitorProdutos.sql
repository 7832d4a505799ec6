-- The monitor's orders (SaidasMonitor: period, client, load and route range).
-- One row per product and package size of the filtered orders' volumes; quantities in
-- whole packages (a package size of 0 or less counts as 1 unit per package).
with Saidas as (
  select cdSaida
  from SaidasMonitor(:pDtSaidaIni, :pDtSaidaFin, :pCdCliente, :pCdCargaIni, :pCdCargaFin, :pCdRotaIni, :pCdRotaFin)
)
select Prd.cdProduto as "CdProduto", Prd.nmProduto as "NmProduto", Prd.nmEndereco as "NmEndereco",
       Prd.Embalagem as "Embalagem", Vp.qtEmbalagem as "qtEmbalagem",
       coalesce(sum(Vp.qtSolicitada / greatest(Vp.qtEmbalagem, 1)), 0) as "QtSolicitada",
       sum(Vp.qtAtendida / greatest(Vp.qtEmbalagem, 1)) as "QtAtendida",
       coalesce(sum(Vp.qtSolicitada / greatest(Vp.qtEmbalagem, 1)) - sum(Vp.qtAtendida / greatest(Vp.qtEmbalagem, 1)), 0) as "Corte"
from Saidas S
join tbSaidaVolume Vlm on Vlm.cdSaida = S.cdSaida
join tbSaidaVolumeProduto Vp on Vp.cdVolume = Vlm.cdVolume
join vwProduto Prd on Prd.cdProduto = Vp.cdProduto
group by Prd.cdProduto, Prd.nmProduto, Prd.nmEndereco, Prd.Embalagem, Vp.qtEmbalagem
order by Prd.nmProduto, Prd.cdProduto, Vp.qtEmbalagem
