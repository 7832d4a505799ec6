-- Loads: the orders of a route's clients put on one truck with one driver.
-- Status 1 registered, 2 checking, 3 checked, 4 loading, 5 loaded, 6 in transit (dtExpedicao
-- set), 7 delivered. VolumeCaminhao, CapacidadeCaminhao, VolumeCarga and PesoCarga are
-- recorded when loading ends.
create table tbCarga (
  cdCarga            integer   not null primary key,
  cdCargaStatus      integer   not null default 1 references tbCargaStatus,
  cdRota             integer   references tbRota,
  cdMotorista        integer   references tbTransportadoraMotorista,
  cdCaminhao         integer   references tbTransportadoraCaminhao,
  dtInicial          timestamp,
  dtFinal            timestamp,
  dtExpedicao        timestamp,
  VolumeCaminhao     bigint,
  CapacidadeCaminhao bigint,
  VolumeCarga        bigint,
  PesoCarga          bigint
);
create index ixCargaRota on tbCarga (cdRota, cdCargaStatus);
create index ixCargaMotorista on tbCarga (cdMotorista);
create index ixCargaCaminhao on tbCarga (cdCaminhao);

-- Volumes scanned on the dock during checking and loading (emptied at each step's end).
create table tbCargaConferencia (
  cdCarga  integer not null references tbCarga,
  cdVolume bigint  not null,
  primary key (cdCarga, cdVolume)
);
-- Clients, sectors and order types chosen for the load.
create table tbCargaCliente (
  cdCarga   integer not null references tbCarga,
  cdCliente integer not null references tbCliente,
  primary key (cdCarga, cdCliente)
);
create table tbCargaSetor (
  cdCarga         integer not null references tbCarga,
  cdEnderecoSetor integer not null references tbEnderecoSetor,
  primary key (cdCarga, cdEnderecoSetor)
);
create table tbCargaSaidaTipo (
  cdCarga     integer not null references tbCarga,
  cdSaidaTipo integer not null references tbSaidaTipo,
  primary key (cdCarga, cdSaidaTipo)
);
