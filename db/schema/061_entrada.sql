-- Receiving invoices ("Entradas"): the header, its product lines with the running checked
-- totals, the batches the invoice announces, the checking work per batch and user while the
-- invoice is open, the confirmed lines copied from it, batches accepted below the minimum
-- shelf life and the queue of confirmed invoices for the integration return.
-- Work-table dates are a date column plus a time column (DtConfIni + HrInicio,
-- DtConfFin + HrFinal).

create table tbEntrada (
  cdEntrada         integer      not null primary key,
  dtEntrada         timestamp    not null,
  nrNotaFiscal      varchar(50)  not null,
  dtNotaFiscal      timestamp,
  dtConferencia     timestamp,                -- NULL while open
  cdEntradaTipo     integer      not null references tbEntradaTipo,
  cdEntradaStatus   integer      not null default 1 references tbEntradaStatus,
  cdImpressaoStatus integer      not null default 0 references tbImpressaoStatus,
  cdFornecedor      integer      not null references tbFornecedor,
  cdSegregadoMotivo integer      references tbSegregadoMotivo,
  DtChegadaCarga    date,
  HrChegadaCarga    time,
  TpMarcacao        integer
);
create index ixEntradaDtEntrada on tbEntrada (dtEntrada);
create index ixEntradaDtConferencia on tbEntrada (dtConferencia);
create index ixEntradaFornecedor on tbEntrada (cdFornecedor);
create index ixEntradaStatus on tbEntrada (cdEntradaStatus);

create table tbEntradaProduto (
  cdEntrada    integer not null references tbEntrada on delete cascade,
  cdProduto    bigint  not null references tbProduto,
  qtNotaFiscal integer not null default 0,
  qtEntrada    integer default 0,
  qtSegregada  integer default 0,
  qtDevolvida  integer default 0,
  DtConfIni    date,
  HrInicio     time,
  primary key (cdEntrada, cdProduto)
);
create index ixEntradaProdutoProduto on tbEntradaProduto (cdProduto);

create table tbEntradaProdutoLote (
  cdEntrada    integer     not null,
  cdProduto    bigint      not null,
  nmLote       varchar(50) not null,
  qtNotaFiscal integer     not null default 0,
  primary key (cdEntrada, cdProduto, nmLote),
  foreign key (cdEntrada, cdProduto) references tbEntradaProduto on delete cascade
);

-- Checking work (open invoices) and confirmed lines share their layout.
create table tbEntradaConferenciaLote (
  cdEntrada     integer not null references tbEntrada on delete cascade,
  cdLote        integer not null references tbLote,
  cdUsuario     integer not null references tbUsuario,
  qtEntrada     integer not null default 0,
  DtConfIni     date,
  HrInicio      time,
  DtConfFin     date,
  HrFinal       time,
  CdUsuarioAuth integer not null default 0,
  PrintEan      integer not null default 0,
  primary key (cdEntrada, cdLote, cdUsuario)
);

create table tbEntradaLote (
  cdEntrada     integer not null references tbEntrada on delete cascade,
  cdLote        integer not null references tbLote,
  cdUsuario     integer not null references tbUsuario,
  qtEntrada     integer not null default 0,
  DtConfIni     date,
  HrInicio      time,
  DtConfFin     date,
  HrFinal       time,
  CdUsuarioAuth integer not null default 0,
  primary key (cdEntrada, cdLote, cdUsuario)
);
create index ixEntradaLoteLote on tbEntradaLote (cdLote);

create table tbEntradaConferenciaSegregado (
  cdEntrada         integer not null references tbEntrada on delete cascade,
  cdLote            integer not null references tbLote,
  cdUsuario         integer not null references tbUsuario,
  cdSegregadoMotivo integer not null references tbSegregadoMotivo,
  qtSegregada       integer not null default 0,
  primary key (cdEntrada, cdLote, cdUsuario, cdSegregadoMotivo)
);

create table tbEntradaSegregado (
  cdEntrada         integer not null references tbEntrada on delete cascade,
  cdLote            integer not null references tbLote,
  cdUsuario         integer not null references tbUsuario,
  cdSegregadoMotivo integer not null references tbSegregadoMotivo,
  qtSegregada       integer not null default 0,
  primary key (cdEntrada, cdLote, cdUsuario, cdSegregadoMotivo)
);

create table tbEntradaConferenciaDevolucao (
  cdEntrada         integer not null references tbEntrada on delete cascade,
  cdLote            integer not null references tbLote,
  cdUsuario         integer not null references tbUsuario,
  cdDevolucaoMotivo integer not null references tbDevolucaoMotivo,
  qtDevolvida       integer not null default 0,
  primary key (cdEntrada, cdLote, cdUsuario, cdDevolucaoMotivo)
);

create table tbEntradaDevolucao (
  cdEntrada         integer not null references tbEntrada on delete cascade,
  cdLote            integer not null references tbLote,
  cdUsuario         integer not null references tbUsuario,
  cdDevolucaoMotivo integer not null references tbDevolucaoMotivo,
  qtDevolvida       integer not null default 0,
  primary key (cdEntrada, cdLote, cdUsuario, cdDevolucaoMotivo)
);

create table tbEntradaLoteValidadeMinima (
  cdEntrada        integer   not null references tbEntrada on delete cascade,
  cdLote           integer   not null references tbLote,
  cdUsuario        integer   not null references tbUsuario,
  dtVencimento     timestamp,
  dtValidadeMinima timestamp,
  primary key (cdEntrada, cdLote, cdUsuario)
);

create table tbIntegracaoEntradaRetorno (
  cdEntrada  integer   not null references tbEntrada on delete cascade,
  dtCadastro timestamp not null default localtimestamp
);
create index ixIntegracaoEntradaRetorno on tbIntegracaoEntradaRetorno (cdEntrada);

-- Batches whose received quantity differs from what the invoice announced, per invoice,
-- product and batch name (a batch received but not announced, or announced and not
-- received, counts too).
create view vwEntradaLotesDivergentes as
with Anunciado as (
  select cdEntrada, cdProduto, nmLote, sum(qtNotaFiscal) as qtNotaFiscal
  from tbEntradaProdutoLote group by cdEntrada, cdProduto, nmLote
), Recebido as (
  select EL.cdEntrada, L.cdProduto, L.nmLote, sum(EL.qtEntrada) as qtRecebida
  from tbEntradaLote EL join tbLote L on L.cdLote = EL.cdLote
  group by EL.cdEntrada, L.cdProduto, L.nmLote
), Lotes as (
  select coalesce(A.cdEntrada, R.cdEntrada) as cdEntrada, coalesce(A.cdProduto, R.cdProduto) as cdProduto,
         coalesce(A.nmLote, R.nmLote) as nmLote, coalesce(A.qtNotaFiscal, 0) as qtNotaFiscal,
         coalesce(R.qtRecebida, 0) as qtRecebida
  from Anunciado A full join Recebido R
    on R.cdEntrada = A.cdEntrada and R.cdProduto = A.cdProduto and R.nmLote = A.nmLote
)
select E.cdEntrada, E.dtEntrada, E.nrNotaFiscal, E.dtNotaFiscal, E.cdEntradaTipo, T.nmEntradaTipo,
       E.cdFornecedor, F.nmFornecedor, Lt.cdProduto, P.nmProduto, P.nmEndereco, Lt.nmLote,
       Lt.qtNotaFiscal, Lt.qtRecebida
from Lotes Lt
join tbEntrada E on E.cdEntrada = Lt.cdEntrada
join tbEntradaTipo T on T.cdEntradaTipo = E.cdEntradaTipo
join tbFornecedor F on F.cdFornecedor = E.cdFornecedor
join vwProduto P on P.cdProduto = Lt.cdProduto
where E.cdEntradaStatus = 2 and Lt.qtNotaFiscal <> Lt.qtRecebida;
