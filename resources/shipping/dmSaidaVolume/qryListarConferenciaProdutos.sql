-- Checking rows summed per product, stock type, address and package; the address name is the
-- row's address, or the product's own when the row has none.
select Lot.cdProduto as "cdProduto", Prd.nmProduto as "nmProduto", coalesce(Prd.nmEAN, '') as "nmEAN",
       coalesce(Edr.nmEndereco, Prd.nmEndereco, '') as "nmEndereco", coalesce(Prd.nmFabricante, '') as "nmFabricante",
       Cnf.cdEstoqueTipo as "cdEstoqueTipo", coalesce(Cnf.cdEndereco, 0) as "cdEndereco",
       coalesce(Vp.qtEmbalagem, 1) as "qtEmbalagem",
       sum(Cnf.qtSolicitada)::integer as "qtSolicitada", sum(Cnf.qtConferida)::integer as "qtConferida"
from tbSaidaVolumeConferencia Cnf
join tbLote Lot on Lot.cdLote = Cnf.cdLote
join vwProduto Prd on Prd.cdProduto = Lot.cdProduto
left join tbSaidaVolumeProduto Vp on Vp.cdVolume = Cnf.cdVolume and Vp.cdProduto = Lot.cdProduto
left join tbEndereco Edr on Edr.cdEndereco = Cnf.cdEndereco
where Cnf.cdVolume = :pCdVolume
group by Lot.cdProduto, Prd.nmProduto, Prd.nmEAN, Edr.nmEndereco, Prd.nmEndereco, Prd.nmFabricante,
         Cnf.cdEstoqueTipo, Cnf.cdEndereco, Vp.qtEmbalagem
order by Prd.nmProduto, Cnf.cdEstoqueTipo, coalesce(Cnf.cdEndereco, 0)
