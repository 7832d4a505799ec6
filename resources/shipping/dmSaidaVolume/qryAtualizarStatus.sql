-- The volume's status and whether its units are in the dispatch area, with its order and the
-- volume locked for the rest of the transaction; the load its order is on and that load's
-- status (NULL for none).
select T.Status as "cdVolumeStatus", T.NaExpedicao as "NaExpedicao", T.Carga as "cdCarga",
       T.StatusCarga as "cdCargaStatus"
from TravarVolume(:pCdVolume) T
