-- Trace rows of business operations, read by support for every workstation at once. No
-- foreign key and no length limit: a trace row must not fail where the traced work goes on.
create table tbLogWMSEntrada (
  id               bigint generated always as identity primary key,
  data_hora        timestamp not null,
  descricao        text,
  dados_adicionais text,
  nome_aplicativo  text,
  nome_computador  text,
  usuario_id       integer
);
create index tbLogWMSEntrada_data_hora on tbLogWMSEntrada (data_hora);
