-- Delivery routes and their clients. Route status 1 = active, 2 = inactive. A client's
-- OrdemRota is its position in its route (0 without a route); cdRota 0 or NULL = no route.

create table tbRotaStatus (
  cdRotaStatus integer      not null primary key,
  nmRotaStatus varchar(255) not null
);
insert into tbRotaStatus values (1, 'Ativa'), (2, 'Inativa') on conflict do nothing;

create table tbRota (
  cdRota       integer      not null primary key,
  nmRota       varchar(255) not null,
  cdRotaStatus integer      not null references tbRotaStatus,
  cdCaixaTipo  integer      references tbCaixaTipo,
  cdMotorista  integer      references tbTransportadoraMotorista,
  cdCaminhao   integer      references tbTransportadoraCaminhao
);
create index ixRotaCaixaTipo on tbRota (cdCaixaTipo);
create index ixRotaMotorista on tbRota (cdMotorista);
create index ixRotaCaminhao on tbRota (cdCaminhao);

-- cdRota is not a foreign key: released clients get route 0, which is no route.
create table tbCliente (
  cdCliente integer      not null primary key,
  nmCliente varchar(255) not null,
  cdRota    integer,
  OrdemRota integer      not null default 0
);
create index ixClienteRota on tbCliente (cdRota, OrdemRota);

-- The client served by each cross-docking station, with its colour.
create table tbEstacaoCliente (
  cdEstacao integer     not null,
  cdCliente integer     not null references tbCliente,
  Cor       varchar(20),
  primary key (cdEstacao, cdCliente)
);
