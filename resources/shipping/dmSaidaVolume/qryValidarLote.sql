-- A batch as the work on a volume sees it (always one row): whether the volume and the user
-- (0: none) exist; the batch's product and number (NULL when there is no such batch); that
-- product's line on the volume (NULL when the volume has none); what the volume's batch lines of
-- that product already ask; the volume's checking rows of the batch (how many, and the least
-- any of them asks).
select exists (select 1 from tbSaidaVolume V where V.cdVolume = :pCdVolume) as "VolumeExiste",
       (:pCdUsuario = 0 or exists (select 1 from tbUsuario U where U.cdUsuario = :pCdUsuario)) as "UsuarioExiste",
       L.cdProduto as "cdProduto", L.nmLote as "nmLote",
       Vp.qtSolicitada as "qtProduto",
       (select coalesce(sum(Vl.qtSolicitada::bigint), 0)
          from tbSaidaVolumeLote Vl
          join tbLote Ol on Ol.cdLote = Vl.cdLote
         where Vl.cdVolume = :pCdVolume and Ol.cdProduto = L.cdProduto) as "qtLotes",
       (select count(*) from tbSaidaVolumeConferencia C
         where C.cdVolume = :pCdVolume and C.cdLote = :pCdLote) as "Conferencias",
       (select min(C.qtSolicitada) from tbSaidaVolumeConferencia C
         where C.cdVolume = :pCdVolume and C.cdLote = :pCdLote) as "qtConferencia"
from (select 1) as Um
left join tbLote L on L.cdLote = :pCdLote
left join tbSaidaVolumeProduto Vp on Vp.cdVolume = :pCdVolume and Vp.cdProduto = L.cdProduto
