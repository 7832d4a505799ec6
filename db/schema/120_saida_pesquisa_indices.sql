-- (covering) The order search sums every volume of the selected orders and every product line
-- of those volumes: the volumes of an order with their box type, and the lines of a volume
-- with their product, are read from the indexes alone. They take the place of the narrower
-- indexes on the same keys.
drop index if exists ixVolumeSaida;
create index ixVolumeSaida on tbSaidaVolume (cdSaida, nrVolume) include (cdVolume, cdVolumeStatus, cdCaixaTipo);
drop index if exists ixVolumeProdutoVolume;
create index ixVolumeProdutoVolume on tbSaidaVolumeProduto (cdVolume)
  include (cdProduto, qtSolicitada, qtAtendida, qtEmbalagem);
