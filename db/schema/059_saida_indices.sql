-- Indexes of the outbound lists, monitors and indicators. Kept apart from the tables so the
-- demo generator can load the tables first; they are created here for an empty database.
create index ixSaidaData on tbSaida (dtSaida, cdSaidaStatus);
create index ixSaidaCliente on tbSaida (cdCliente, dtSaida);
create index ixSaidaCarga on tbSaida (cdCarga);
create index ixSaidaProdutoProduto on tbSaidaProduto (cdProduto);
create index ixVolumeSaida on tbSaidaVolume (cdSaida, nrVolume);
create index ixVolumeStatus on tbSaidaVolume (cdVolumeStatus);
create index ixVolumeCaixaTipo on tbSaidaVolume (cdCaixaTipo, cdVolumeStatus);
create index ixVolumeCaixa on tbSaidaVolume (cdCaixa);
create index ixVolumeProdutoProduto on tbSaidaVolumeProduto (cdProduto);
create index ixVolumeProdutoData on tbSaidaVolumeProduto (DataHora);
create index ixVolumeLoteVolume on tbSaidaVolumeLote (cdVolume);
create index ixVolumeLoteLote on tbSaidaVolumeLote (cdLote);
create index ixVolumeHistoricoData on tbSaidaVolumeHistorico (DataHora, cdVolumeStatus);
create index ixVolumeHistoricoUsuario on tbSaidaVolumeHistorico (cdUsuario, DataHora);
