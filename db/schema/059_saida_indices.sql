-- Indexes of the outbound lists, monitors and indicators. Kept apart from the tables so the
-- demo generator can load the tables first; they are created here for an empty database.
create index ixSaidaData on tbSaida (dtSaida, cdSaidaStatus);
create index ixSaidaCliente on tbSaida (cdCliente, dtSaida);
create index ixSaidaCarga on tbSaida (cdCarga);
create index ixSaidaProdutoProduto on tbSaidaProduto (cdProduto);
-- (covering) the items of the orders of a day or a month, read from the index alone
create index ixSaidaProdutoSaida on tbSaidaProduto (cdSaida, cdProduto) include (qtSolicitada);
-- the volumes of an order, and (covering) the monitor's sums over their lines
create index ixVolumeSaida on tbSaidaVolume (cdSaida, nrVolume) include (cdVolume, cdVolumeStatus);
create index ixVolumeStatus on tbSaidaVolume (cdVolumeStatus);
create index ixVolumeCaixaTipo on tbSaidaVolume (cdCaixaTipo, cdVolumeStatus);
create index ixVolumeCaixa on tbSaidaVolume (cdCaixa);
-- a product's lines, and (covering) those of a range of volume codes: the re-check report's
-- sector filter reads the lines of the sector's products only, in the period's volume range
create index ixVolumeProdutoProduto on tbSaidaVolumeProduto (cdProduto, cdVolume);
create index ixVolumeProdutoVolume on tbSaidaVolumeProduto (cdVolume) include (qtSolicitada, qtAtendida, qtEmbalagem);
create index ixVolumeProdutoData on tbSaidaVolumeProduto (DataHora);
-- (covering) the batch lines of a volume with their product's batch, address and units
create index ixVolumeLoteVolume on tbSaidaVolumeLote (cdVolume) include (cdLote, cdEndereco, qtSolicitada, qtAtendida);
create index ixVolumeLoteLote on tbSaidaVolumeLote (cdLote);
-- (covering) the volumes that reached a status in a period
create index ixVolumeHistoricoData on tbSaidaVolumeHistorico (DataHora, cdVolumeStatus) include (cdVolume);
create index ixVolumeHistoricoUsuario on tbSaidaVolumeHistorico (cdUsuario, DataHora);
