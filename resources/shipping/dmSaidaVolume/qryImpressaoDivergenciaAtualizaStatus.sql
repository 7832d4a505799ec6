-- The divergence of the collector's box on the volume has been printed.
update TbSeparacaoCaixa set PrintDivergencia = 1
where CdCaixa = :vCdCaixa and CdVolume = :vCdVolume
