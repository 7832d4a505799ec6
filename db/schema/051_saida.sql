-- Outbound orders and their items. dtSaida is the order's date (00:00);
-- DataHoraProcessamento is empty until the order is first processed. cdCarga NULL or 0 = on
-- no load (0 is not a load, so it is not a foreign key).
create table tbSaida (
  cdSaida               bigint       not null primary key,
  dtSaida               timestamp    not null,
  nrDocumento           varchar(50),
  cdSaidaTipo           integer      not null references tbSaidaTipo,
  cdSaidaStatus         integer      not null default 1 references tbSaidaStatus,
  cdCliente             integer      not null references tbCliente,
  cdCarga               integer,
  DataHoraProcessamento timestamp
);

create table tbSaidaProduto (
  cdSaida      bigint  not null references tbSaida on delete cascade,
  cdProduto    bigint  not null references tbProduto,
  qtSolicitada integer not null,
  qtEmbalagem  integer not null default 1,
  primary key (cdSaida, cdProduto)
);
