-- What a product line added to a volume is checked against: the volume's order, whether the
-- product exists, what the order asks of it (NULL when the order does not ask for it) and what
-- the order's live volumes (not cancelled) already ask, whether this volume has a line of it and
-- what that line asks (NULL without one). No row: the volume does not exist.
select V.cdSaida as "cdSaida",
       exists (select 1 from tbProduto P where P.cdProduto = :pCdProduto) as "ProdutoExiste",
       (select Sp.qtSolicitada from tbSaidaProduto Sp
         where Sp.cdSaida = V.cdSaida and Sp.cdProduto = :pCdProduto) as "qtSaida",
       (select coalesce(sum(Vp.qtSolicitada::bigint), 0)
          from tbSaidaVolumeProduto Vp
          join tbSaidaVolume Ov on Ov.cdVolume = Vp.cdVolume
         where Ov.cdSaida = V.cdSaida and Ov.cdVolumeStatus <> 11 and Vp.cdProduto = :pCdProduto) as "qtVolumes",
       exists (select 1 from tbSaidaVolumeProduto Vp
                where Vp.cdVolume = V.cdVolume and Vp.cdProduto = :pCdProduto) as "NoVolume",
       (select Vp.qtSolicitada from tbSaidaVolumeProduto Vp
         where Vp.cdVolume = V.cdVolume and Vp.cdProduto = :pCdProduto) as "qtVolume"
from tbSaidaVolume V
where V.cdVolume = :pCdVolume
