-- The order's items with what is already counted in the checking rows of its volumes plus what
-- its volumes picked to delivered (4 to 10) serve.
select Sp.cdProduto as "cdProduto", Prd.nmProduto as "nmProduto", Sp.qtSolicitada as "qtSolicitada",
       Sp.qtEmbalagem as "qtEmbalagem",
       coalesce((select sum(C.qtConferida)
                 from tbSaidaVolume V
                 join tbSaidaVolumeConferencia C on C.cdVolume = V.cdVolume
                 join tbLote L on L.cdLote = C.cdLote
                 where V.cdSaida = Sp.cdSaida and L.cdProduto = Sp.cdProduto), 0)
       + coalesce((select sum(Vp.qtAtendida)
                   from tbSaidaVolume V
                   join tbSaidaVolumeProduto Vp on Vp.cdVolume = V.cdVolume
                   where V.cdSaida = Sp.cdSaida and Vp.cdProduto = Sp.cdProduto and V.cdVolumeStatus between 4 and 10), 0)
         as "qtAtendida"
from tbSaidaProduto Sp
join tbProduto Prd on Prd.cdProduto = Sp.cdProduto
where Sp.cdSaida = :pCdSaida
order by Sp.cdProduto
