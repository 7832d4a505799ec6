-- The volume's status, with its order and the volume locked for the rest of the transaction.
select TravarSaidaVolume(:pCdVolume) as "cdVolumeStatus"
