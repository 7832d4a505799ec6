-- Functions of the product (screens and operations): permission checks and the function
-- code of the audit records. Historico = 1 offers the function's history for viewing.
create table tbFuncao (
  cdFuncao  integer      not null primary key,
  nmFuncao  varchar(255) not null,
  Historico smallint     not null default 0
);
