-- The volume's product lines served with more units than were picked, with the product's
-- picking address and the picking mask.
select coalesce(Edr.nmEndereco, '') as "NmEndereco", Vp.cdVolume as "CdVolume", Vp.cdProduto as "CdProduto",
       Prd.nmProduto as "NmProduto", Vp.qtSolicitada as "QtSolicitada", Vp.qtAtendida as "QtAtendida",
       Vp.Separado as "Separado",
       coalesce((select vlParametro from tbParametro where lower(nmParametro) = lower('endMascaraPicking')), '') as "MascaraPicking"
from tbSaidaVolumeProduto Vp
join tbProduto Prd on Prd.cdProduto = Vp.cdProduto
left join tbEndereco Edr on Edr.cdEndereco = Prd.cdEndereco
where Vp.cdVolume = :pCdVolume and Vp.qtAtendida > Vp.Separado
order by Prd.nmProduto, Vp.cdProduto
