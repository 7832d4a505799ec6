-- Volumes of the outbound orders (one physical package each) and their lines.
-- cdCaixaTipo 0 = closed box; cdCaixa: the returnable box, NULL when none.
-- Volume status: 1 processed, 2 printed, 3 picking, 4 picked, 5 checking, 6 checked,
-- 7 dispatch area, 8 loaded, 9 in transit, 10 delivered, 11 cancelled, 101 re-checking,
-- 102 re-checked.
-- cdUsuario columns refer to tbUsuario; their foreign keys come with the users' schema.
-- cdVolumeStatusReconferencia: the status the volume had when its re-check began (101 or 102
-- entered from another status), where a cancelled re-check takes it back.
create table tbSaidaVolume (
  cdVolume       bigint  not null primary key,
  cdSaida        bigint  not null references tbSaida on delete cascade,
  nrVolume       integer not null,
  cdCaixaTipo    integer not null references tbCaixaTipo,
  cdVolumeStatus integer not null default 1 references tbSaidaVolumeStatus,
  cdCaixa        bigint  references tbCaixa,
  cdVolumeStatusReconferencia integer references tbSaidaVolumeStatus
);

-- One product line per product. Separado = packages picked, QtCorte = shortage,
-- CdUsuario/DataHora = picker and moment.
create table tbSaidaVolumeProduto (
  cdVolume     bigint    not null references tbSaidaVolume on delete cascade,
  cdProduto    bigint    not null references tbProduto,
  qtSolicitada integer   not null,
  qtAtendida   integer   not null default 0,
  qtEmbalagem  integer   not null default 1,
  Separado     integer   not null default 0,
  QtCorte      integer   not null default 0,
  CdUsuario    integer,
  DataHora     timestamp,
  primary key (cdVolume, cdProduto)
);

-- Batches reserved or served for a volume, by stock type and address (NULL for areas
-- without addresses). Column order is load-bearing (inserted positionally).
create table tbSaidaVolumeLote (
  cdVolume      bigint  not null references tbSaidaVolume on delete cascade,
  cdLote        integer not null references tbLote,
  cdEstoqueTipo integer not null,
  cdEndereco    integer references tbEndereco,
  qtSolicitada  integer not null default 0,
  qtAtendida    integer not null default 0
);

-- Working rows of a checking in progress.
create table tbSaidaVolumeConferencia (
  cdVolume      bigint  not null references tbSaidaVolume on delete cascade,
  cdLote        integer not null references tbLote,
  cdEstoqueTipo integer not null,
  cdEndereco    integer references tbEndereco,
  qtSolicitada  integer not null default 0,
  qtConferida   integer not null default 0
);
create index ixVolumeConferencia on tbSaidaVolumeConferencia (cdVolume);

create table tbSaidaVolumeLacre (
  cdVolume bigint      not null references tbSaidaVolume on delete cascade,
  nrLacre  varchar(50) not null,
  primary key (cdVolume, nrLacre)
);

-- At most one row per volume, status and user: setting a status again by the same user
-- only moves DataHora.
create table tbSaidaVolumeHistorico (
  cdVolume       bigint       not null references tbSaidaVolume on delete cascade,
  cdVolumeStatus integer      not null references tbSaidaVolumeStatus,
  cdUsuario      integer      not null,
  DataHora       timestamp(3) not null,
  primary key (cdVolume, cdVolumeStatus, cdUsuario)
);

-- The box a picking collector is using for a volume.
create table TbSeparacaoCaixa (
  CdVolume          bigint  not null references tbSaidaVolume on delete cascade,
  CdCaixa           bigint  not null,
  CdUsuario         integer not null,
  PrintDivergencia  smallint not null default 0,
  DtFinalizacao     timestamp,
  primary key (CdVolume, CdCaixa)
);
