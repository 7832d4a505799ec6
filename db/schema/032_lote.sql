-- Batches: one production run of one product; at most one batch per product and number.
create table tbLote (
  cdLote       integer     not null primary key,
  cdProduto    bigint      not null references tbProduto,
  nmLote       varchar(50) not null,
  dtFabricacao timestamp,
  dtVencimento timestamp
);
create unique index uqLoteProdutoNome on tbLote (cdProduto, nmLote);
