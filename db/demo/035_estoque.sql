-- Saldos de estoque por área, derivados do número do lote (o mesmo banco sai igual em toda
-- máquina). Na escala 200 (168 mil lotes) passam de 1 milhão de linhas:
--   endereços: os dois lotes mais antigos de cada produto no seu picking e cada lote em 6
--     posições de pallet (cerca de 1 milhão de linhas);
--   espera: um lote em cada 3; expedição: um em cada 4; cross docking: um em cada 20;
--   segregado: um em cada 15, por um ou dois motivos.
-- Só roda sobre um banco sem estoque.
select not exists (select 1 from tbEstoqueProducao) as gerar_estoque \gset
\if :gerar_estoque

set synchronous_commit = off;
select rolsuper as superusuario from pg_roles where rolname = current_user \gset
\if :superusuario
set session_replication_role = replica;
\endif
set maintenance_work_mem = '512MB';
set work_mem = '256MB';

-- Os motivos de segregação são cadastros do recebimento (060); os usados aqui vêm antes.
insert into tbSegregadoMotivo (cdSegregadoMotivo, nmSegregadoMotivo) values
  (1, 'Avaria'), (2, 'Vencido'), (3, 'Validade abaixo da mínima'), (4, 'Embalagem violada'),
  (5, 'Temperatura fora da faixa')
on conflict do nothing;

create temporary table tmpLote on commit preserve rows as
select L.cdLote, L.cdProduto, L.dtVencimento, P.Embalagem, P.cdEndereco,
       row_number() over (order by L.cdLote) as n,
       row_number() over (partition by L.cdProduto order by L.dtFabricacao, L.cdLote) as ordem
from tbLote L
join tbProduto P on P.cdProduto = L.cdProduto;

select count(*) as npallet from tbEndereco where cdEnderecoTipo = 2 and nmEndereco not in ('99999999', '88888888') \gset
create temporary table tmpPallet on commit preserve rows as
select row_number() over (order by cdEndereco) - 1 as i, cdEndereco
from tbEndereco where cdEnderecoTipo = 2 and nmEndereco not in ('99999999', '88888888');
create index on tmpPallet (i);

-- With the triggers off, the balances' product and order of preference (db/schema/145) are
-- written here.
insert into tbEstoqueProducao (cdEndereco, cdLote, qtLote, dtEntrada, cdProduto, Ordem)
select S.cdEndereco, S.cdLote, S.qtLote, S.dtEntrada, S.cdProduto,
       OrdemPreferenciaEstoque(AreaPreferenciaEndereco(S.cdEnderecoTipo), S.dtVencimento, S.dtEntrada)
from (
  select L.cdEndereco, L.cdLote, 20 + (L.n * 37) % 480 as qtLote, localtimestamp - ((L.n % 90) * interval '1 day') as dtEntrada,
         L.cdProduto, L.dtVencimento, (select E.cdEnderecoTipo from tbEndereco E where E.cdEndereco = L.cdEndereco) as cdEnderecoTipo
  from tmpLote L
  where L.ordem <= 2 and L.cdEndereco is not null
  union all
  select P.cdEndereco, L.cdLote, greatest(L.Embalagem, 1) * (20 + (L.n * 7 + j * 13) % 100),
         localtimestamp - (((L.n + j) % 300) * interval '1 day') - ((L.n * 17 + j) % 600) * interval '1 minute',
         L.cdProduto, L.dtVencimento, 2
  from tmpLote L
  cross join generate_series(0, 5) j
  join tmpPallet P on P.i = (L.n * 6 + j) % :npallet
) S
on conflict do nothing;

insert into tbEstoqueEspera (cdLote, qtLote, dtEntrada)
select cdLote, 50 + (n * 53) % 1950, localtimestamp - ((n % 20) * interval '1 hour')
from tmpLote where n % 3 = 0;

insert into tbEstoqueExpedicao (cdLote, qtLote)
select cdLote, 5 + (n * 29) % 300 from tmpLote where n % 4 = 1;

insert into tbEstoqueCrossDocking (cdLote, qtLote)
select cdLote, 10 + (n * 31) % 400 from tmpLote where n % 20 = 2;

insert into tbEstoqueSegregado (cdSegregadoMotivo, cdLote, qtLote)
select 1 + (n / 15) % 5, cdLote, 1 + (n * 11) % 60 from tmpLote where n % 15 = 4
union all
select 1 + (n / 15 + 2) % 5, cdLote, 1 + (n * 13) % 40 from tmpLote where n % 45 = 4;

drop table tmpPallet;
drop table tmpLote;

\if :superusuario
set session_replication_role = origin;
\endif

vacuum analyze tbLote; vacuum analyze tbEndereco; vacuum analyze tbEstoqueProducao; vacuum analyze tbEstoqueEspera;
vacuum analyze tbEstoqueExpedicao; vacuum analyze tbEstoqueCrossDocking; vacuum analyze tbEstoqueSegregado;

\endif
