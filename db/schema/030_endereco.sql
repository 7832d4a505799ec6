-- Storage: control types of the products (also the control type of a sector), streets,
-- sectors, address types and addresses.
-- The legacy tables without the "tb" prefix (Tipo, Endereco) and the mirroring between them
-- and these come with the stock module.

-- Product control types: 1 = batch-controlled ("Controle por Lote").
create table tbProdutoControle (
  cdProdutoControle integer      not null primary key,
  nmProdutoControle varchar(255) not null
);
insert into tbProdutoControle (cdProdutoControle, nmProdutoControle) values
  (1, 'Controle por Lote'),
  (2, 'Sem Controle de Lote')
on conflict do nothing;

create table tbEnderecoRua (
  cdEnderecoRua integer      not null primary key,
  nmEnderecoRua varchar(255) not null
);

create table tbEnderecoSetor (
  cdEnderecoSetor   integer      not null primary key,
  nmEnderecoSetor   varchar(255) not null,
  cdProdutoControle integer      not null references tbProdutoControle,
  ExigirLote        smallint     not null default 0,  -- a batch is required when picking
  SeparacaoConf     smallint     not null default 0,  -- picking checks itself
  ControlSNGPC      smallint     not null default 0,  -- controlled medicines
  BeepLoteSNGPC     smallint     not null default 0
);

-- Address types: 1 Picking, 2 Pallet. Mascara is the display mask of the addresses.
create table tbEnderecoTipo (
  cdEnderecoTipo integer      not null primary key,
  nmEnderecoTipo varchar(255) not null,
  Mascara        varchar(50),
  VolumePadrao   integer
);
insert into tbEnderecoTipo (cdEnderecoTipo, nmEnderecoTipo, Mascara, VolumePadrao) values
  (1, 'Picking', 'L.00.00.000;0;_', null),
  (2, 'Pallet',  'L.00.00.00.00;0;_', null)
on conflict do nothing;

-- Addresses. NmEndereco is the stored address code (letters as their two-digit position);
-- "99999999" is the waiting area, "88888888" the segregated area. Status 1 = blocked.
create table tbEndereco (
  cdEndereco      integer     not null primary key,
  nmEndereco      varchar(20) not null,
  cdEnderecoRua   integer     references tbEnderecoRua,
  cdEnderecoSetor integer     references tbEnderecoSetor,
  cdEnderecoTipo  integer     not null default 1 references tbEnderecoTipo,
  Volume          integer     not null default 0,
  Status          smallint             default 0
);
create unique index uqEnderecoNome on tbEndereco (nmEndereco);
create index ixEnderecoSetor on tbEndereco (cdEnderecoSetor);

create view vEndereco as
select Edr.cdEndereco, Edr.nmEndereco, Edr.cdEnderecoRua, Rua.nmEnderecoRua,
       Edr.cdEnderecoSetor, Str.nmEnderecoSetor, Edr.cdEnderecoTipo, Tip.nmEnderecoTipo,
       Tip.Mascara, Edr.Volume, Edr.Status
from tbEndereco Edr
left join tbEnderecoRua Rua on Rua.cdEnderecoRua = Edr.cdEnderecoRua
left join tbEnderecoSetor Str on Str.cdEnderecoSetor = Edr.cdEnderecoSetor
left join tbEnderecoTipo Tip on Tip.cdEnderecoTipo = Edr.cdEnderecoTipo;
