select CriarVolumeExtraColetor(:pCdVolume) as "cdVolume"
