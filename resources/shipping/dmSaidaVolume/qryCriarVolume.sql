select CriarSaidaVolume(:pCdSaida, :pCdCaixaTipo, 1) as "cdVolume"
