-- The order's items with the product's picking address, the display mask of picking addresses
-- and what the order's volumes serve of each (units, cubage, weight in kg). No rows without the
-- parameter endMascaraPicking.
select Sp.cdProduto as "cdProduto", Prd.nmProduto as "nmProduto", coalesce(Prd.cdEndereco, 0) as "cdEndereco",
       E.nmEndereco as "nmEndereco", P.vlParametro as "endMascaraPicking",
       coalesce(A.qtAtendida, 0) * coalesce(Prd.Volume, 0) as "Volume",
       Sp.qtSolicitada as "qtSolicitada", coalesce(A.qtAtendida, 0) as "qtAtendida", Sp.qtEmbalagem as "qtEmbalagem",
       round(coalesce(A.qtAtendida, 0) * coalesce(Prd.Peso, 0) / 1000.0, 3) as "Peso"
from tbSaidaProduto Sp
join tbProduto Prd on Prd.cdProduto = Sp.cdProduto
left join tbEndereco E on E.cdEndereco = Prd.cdEndereco
join tbParametro P on lower(P.nmParametro) = lower('endMascaraPicking')
left join lateral (select sum(Vp.qtAtendida) as qtAtendida
                   from tbSaidaVolume V
                   join tbSaidaVolumeProduto Vp on Vp.cdVolume = V.cdVolume
                   where V.cdSaida = Sp.cdSaida and Vp.cdProduto = Sp.cdProduto) A on true
where Sp.cdSaida = :pCdSaida
order by Sp.cdProduto
