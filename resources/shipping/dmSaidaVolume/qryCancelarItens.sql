select CancelarItensVolume(:pCdVolume, :pCdUsuario) as "Linhas"
