-- Legacy tables of the older modules that the batch save writes and the movement history
-- reads (only the columns the program's statements touch): the product list (PRODUTO), the
-- inventory adjustments (Ajuste) and the log of batch changes (AjusteLote). The legacy stock
-- (Estoque), movement log (MovimentacaoEstoque), sectors (Tipo) and addresses (Endereco) come
-- with 033 and 036; the movement tables and functions with 038.

-- Products as the older modules know them (same codes as tbProduto).
create table PRODUTO (
  Cod_Prod  bigint       not null primary key,
  Descricao varchar(255)
);

-- Inventory adjustments: one row per location, product and batch counted in an adjustment;
-- Quantidade is the signed difference the count made (0: the count confirmed the stock).
create table Ajuste (
  Cod_Ajuste  integer     not null,
  DataHora    timestamp   not null,
  Localizacao varchar(20) not null,
  Cod_Prod    bigint      not null,
  Lote        varchar(50) not null,
  DtVencto    timestamp,
  Quantidade  integer     not null default 0,
  Usuario     varchar(50),
  primary key (Cod_Ajuste, Localizacao, Cod_Prod, Lote)
);
create index ixAjusteData on Ajuste (DataHora);
create index ixAjusteProduto on Ajuste (Cod_Prod, DataHora);

-- Batch changes for the older modules to apply to their stock: one row per legacy stock row of
-- the product and the batch's previous number, for every batch save. Column order is
-- load-bearing (inserted positionally). Aplicado: 0 until the older module has applied it.
create table AjusteLote (
  DataHora         timestamp   not null,
  Usuario          varchar(50),
  Localizacao      varchar(20) not null,
  Cod_Prod         bigint      not null,
  LoteAnterior     varchar(50) not null,
  DtFabAnterior    timestamp,
  DtVenctoAnterior timestamp,
  LoteNovo         varchar(50) not null,
  DtFabNovo        timestamp,
  DtVenctoNovo     timestamp,
  Aplicado         smallint    not null default 0
);
create index ixAjusteLoteProduto on AjusteLote (Cod_Prod, LoteAnterior);
