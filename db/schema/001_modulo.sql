-- Modules of the product. The indicators client is module 2 and records its version here
-- at every start.
create table TbModulo (
  CdModulo integer      not null primary key,
  NmModulo varchar(50)  not null,
  Versao   varchar(50)
);
