-- A volume scanned on the dock: its order, whether that order is on the load and whether the
-- volume was scanned already (on any load). No row: the volume does not exist.
select V.cdSaida as "cdSaida", coalesce(S.cdCarga = :pCdCarga, false) as "NaCarga",
       exists (select 1 from tbCargaConferencia C where C.cdVolume = V.cdVolume) as "Escaneado"
from tbSaidaVolume V
join tbSaida S on S.cdSaida = V.cdSaida
where V.cdVolume = :pCdVolume
