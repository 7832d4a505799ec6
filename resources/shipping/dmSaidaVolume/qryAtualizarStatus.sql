-- The volume's status and whether its units are in the dispatch area, with its order and the
-- volume locked for the rest of the transaction.
select T.Status as "cdVolumeStatus", T.NaExpedicao as "NaExpedicao" from TravarVolume(:pCdVolume) T
