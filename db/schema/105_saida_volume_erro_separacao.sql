-- Errors found in a volume at picking: a product picked wrong or short, with its type and the
-- address it was picked from (none when unknown). Code = greatest + 1; the date is the day it
-- was recorded at 00:00, or the moment the collector's picking recorded the shortage. The
-- column order is the one the collector's picking statement writes.
create table tbSaidaVolumeErroSeparacao (
  cdErroSeparacao integer   not null primary key,
  dtErroSeparacao timestamp not null,
  cdVolume        bigint    not null references tbSaidaVolume on delete cascade,
  cdProduto       bigint    not null references tbProduto,
  cdEndereco      integer   references tbEndereco,
  cdErroTipo      integer   not null references tbSaidaVolumeErroTipo
);
create index ixErroSeparacaoVolume on tbSaidaVolumeErroSeparacao (cdVolume);

-- Periods (whole days, both bounds included) in which the picking errors of a product are not
-- counted.
create table tbErroExcecao (
  cdProduto bigint    not null references tbProduto,
  dtInicial timestamp not null,
  dtFinal   timestamp not null
);
create index ixErroExcecaoProduto on tbErroExcecao (cdProduto);
