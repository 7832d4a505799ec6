-- Small lookups of the outbound side: box types and their statuses, order types and
-- statuses, volume statuses, box statuses and withdrawal reasons, load statuses.
-- The codes are the program's own (its rules test them); the names are data.

create table tbCaixaTipoStatus (
  cdCaixaTipoStatus integer      not null primary key,
  nmCaixaTipoStatus varchar(255) not null
);
insert into tbCaixaTipoStatus values (1, 'Ativo'), (2, 'Inativo') on conflict do nothing;

-- Box types. Type 0 is the closed box (a volume packed in the product's own carton); the
-- program never creates it, new types start at 1.
create table tbCaixaTipo (
  cdCaixaTipo       integer       not null primary key,
  nmCaixaTipo       varchar(255)  not null,
  Altura            integer       not null default 0,
  Largura           integer       not null default 0,
  Comprimento       integer       not null default 0,
  Volume            integer       not null default 0,
  Aproveitamento    integer       not null default 100,
  Peso              integer       not null default 0,
  Capacidade        integer       not null default 0,
  qtLacre           integer       not null default 0,
  vlUnitario        numeric(19,2) not null default 0,
  Rastrear          integer       not null default 0,
  cdCaixaTipoStatus integer       not null default 1 references tbCaixaTipoStatus
);
insert into tbCaixaTipo (cdCaixaTipo, nmCaixaTipo, Aproveitamento, cdCaixaTipoStatus)
values (0, 'Caixa Fechada', 100, 1) on conflict do nothing;

create table tbSaidaTipo (
  cdSaidaTipo integer      not null primary key,
  nmSaidaTipo varchar(255) not null
);
insert into tbSaidaTipo values (1, 'Venda'), (2, 'Cross Docking'), (3, 'Ressuprimento'),
  (4, 'Transferência') on conflict do nothing;

create table tbSaidaStatus (
  cdSaidaStatus integer      not null primary key,
  nmSaidaStatus varchar(255) not null
);
insert into tbSaidaStatus values (1, 'Não Iniciada'), (2, 'Liberada'), (3, 'Em Andamento'),
  (4, 'Em Expedição'), (5, 'Finalizada'), (6, 'Cancelada') on conflict do nothing;

create table tbSaidaVolumeStatus (
  cdVolumeStatus integer      not null primary key,
  nmVolumeStatus varchar(255) not null
);
insert into tbSaidaVolumeStatus values (1, 'Processado'), (2, 'Impresso'), (3, 'Em Separação'),
  (4, 'Separado'), (5, 'Em Conferência'), (6, 'Conferido'), (7, 'Em Expedição'),
  (8, 'Carregado'), (9, 'Em Trânsito'), (10, 'Entregue'), (11, 'Cancelado'),
  (101, 'Em Reconferência'), (102, 'Reconferido') on conflict do nothing;

create table tbCaixaStatus (
  cdCaixaStatus integer      not null primary key,
  nmCaixaStatus varchar(255) not null
);
insert into tbCaixaStatus values (1, 'Disponível'), (2, 'Ocupada'), (3, 'Em Loja'),
  (4, 'Retirada'), (5, 'Em Trânsito') on conflict do nothing;

create table tbCaixaMotivoRetirada (
  cdCaixaMotivoRetirada integer      not null primary key,
  nmCaixaMotivoRetirada varchar(255) not null
);

create table tbCargaStatus (
  cdCargaStatus integer      not null primary key,
  nmCargaStatus varchar(255) not null
);
insert into tbCargaStatus values (1, 'Cadastrada'), (2, 'Em Conferência'), (3, 'Conferida'),
  (4, 'Em Carregamento'), (5, 'Carregada'), (6, 'Em Trânsito'), (7, 'Entregue')
on conflict do nothing;
