-- The dispatch of the volume in one statement (ExpedirVolume, db/schema): the locks, the status
-- (a status of pRecusados writes nothing: "Linhas" NULL) and the movement into the dispatch area.
select E.Status as "cdVolumeStatus", E.NaExpedicao as "NaExpedicao", E.Linhas as "Linhas"
from ExpedirVolume(:pCdVolume, :pCdUsuario, :pRecusados::integer[]) E
