-- Replenishments of picking addresses: a replenishment (status 1 and 2 = in progress) and the
-- units it collects from a storage address and batch. A collection row whose QtAtendida is
-- still 0 holds its units back from the whole-box picking candidates while the parameter
-- "saiDesconsiderarReposicao" is 1.
create table tbReposicao (
  cdReposicao       integer not null primary key,
  cdReposicaoStatus integer not null default 1
);

create table TbReposicaoColeta (
  CdReposicao integer not null references tbReposicao on delete cascade,
  CdEndereco  integer not null references tbEndereco,
  CdLote      integer not null references tbLote,
  QtRepo      integer not null default 0,
  QtAtendida  integer not null default 0,
  primary key (CdReposicao, CdEndereco, CdLote)
);
-- The pending collections of one batch (the candidates are read per batch).
create index ixReposicaoColetaPendente on TbReposicaoColeta (CdLote, CdEndereco)
  include (CdReposicao, QtRepo) where QtAtendida = 0;
