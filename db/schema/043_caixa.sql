-- Returnable boxes (totes). Status 1 available, 2 occupied by a volume, 3 at the store,
-- 4 withdrawn (with a reason), 5 in transit.
create table tbCaixa (
  cdCaixa               bigint  not null primary key,
  cdCaixaTipo           integer not null references tbCaixaTipo,
  cdCaixaStatus         integer not null default 1 references tbCaixaStatus,
  cdCaixaMotivoRetirada integer references tbCaixaMotivoRetirada
);
create index ixCaixaTipo on tbCaixa (cdCaixaTipo);
