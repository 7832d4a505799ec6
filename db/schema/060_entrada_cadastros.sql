-- Receiving lookups: suppliers with their minimum shelf life, segregation and return
-- reasons, receiving types with their stock type and checking type, invoice and print
-- statuses. Codes up to 1000 are delivered with the database; the program creates reasons
-- and types above 1000.

create table tbFornecedor (
  cdFornecedor   integer      not null primary key,
  nmFornecedor   varchar(255) not null,
  ValidadeMinima integer      default 0   -- months of shelf life a received batch must still have
);

create table tbSegregadoMotivo (
  cdSegregadoMotivo integer      not null primary key,
  nmSegregadoMotivo varchar(255) not null
);
alter table tbEstoqueSegregado add foreign key (cdSegregadoMotivo) references tbSegregadoMotivo;

create table tbDevolucaoMotivo (
  cdDevolucaoMotivo integer      not null primary key,
  nmDevolucaoMotivo varchar(255) not null
);

create table tbEntradaTipoConferencia (
  cdEntradaTipoConferencia integer      not null primary key,
  nmEntradaTipoConferencia varchar(255) not null
);

-- cdEstoqueTipo: where received goods go (1 or 3 waiting area, 2 cross docking, 6 the
-- product's picking address); the stock types themselves belong to the stock model.
create table tbEntradaTipo (
  cdEntradaTipo            integer      not null primary key,
  nmEntradaTipo            varchar(255) not null,
  cdEstoqueTipo            integer      not null default 1 references tbEstoqueTipo,
  cdEntradaTipoConferencia integer      not null default 1 references tbEntradaTipoConferencia
);

create table tbEntradaStatus (
  cdEntradaStatus integer      not null primary key,
  nmEntradaStatus varchar(255) not null
);

create table tbImpressaoStatus (
  cdImpressaoStatus integer      not null primary key,
  nmImpressaoStatus varchar(255) not null
);

insert into tbEntradaStatus (cdEntradaStatus, nmEntradaStatus) values (1, 'Aberta'), (2, 'Conferida');
insert into tbImpressaoStatus (cdImpressaoStatus, nmImpressaoStatus) values (0, 'Não Impressa'), (1, 'Impressa');
insert into tbEntradaTipoConferencia (cdEntradaTipoConferencia, nmEntradaTipoConferencia)
values (1, 'Conferência por Lote'), (2, 'Conferência Cega'), (3, 'Sem Conferência');
