select CancelarSeparacaoVolume(:pCdVolume) as "Linhas"
