-- The checking and picking productivity reports read the checking rows of a period (status 5
-- started, 6 checked) with their user and volume: from this index alone, without the rows of
-- the other statuses of those days.
create index ixVolumeHistoricoStatusData on tbSaidaVolumeHistorico (cdVolumeStatus, DataHora) include (cdVolume, cdUsuario);
