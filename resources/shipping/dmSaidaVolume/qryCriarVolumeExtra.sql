select CriarVolumeExtra(:pCdVolume, :pCdVolumeStatus) as "cdVolume"
