-- What keeps the order's volumes from being deleted: the order's stored status, whether a
-- volume's units are in the dispatch area or have left through it (a history row of status 7,
-- not cancelled), and the reservations its volumes hold.
select S.cdSaidaStatus as "cdSaidaStatus",
       exists (select 1 from tbSaidaVolume V
               where V.cdSaida = S.cdSaida and V.cdVolumeStatus <> 11
                 and exists (select 1 from tbSaidaVolumeHistorico H
                             where H.cdVolume = V.cdVolume and H.cdVolumeStatus = 7)) as "Expedidos",
       (select count(*) from tbEstoqueReserva R
        join tbSaidaVolume V on V.cdVolume = R.cdRegistro and V.cdSaida = S.cdSaida
        where R.cdReservaMotivo = 1) as "Reservas"
from tbSaida S
where S.cdSaida = :pCdSaida
