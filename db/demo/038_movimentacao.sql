-- Movimentações de estoque dos últimos 13 meses até agora (tbMovimentacao): por dia útil
-- (segunda a sábado) 12 * :escala movimentações, das 06:00 às 22:00, feitas pelos operadores
-- 101 a 100 + (8 + :escala / 25) (uns movem bem mais que outros). Três em quatro são internas
-- (da área de espera, do cross docking ou de um endereço de pallet para um endereço), as
-- outras entradas do recebimento e saídas da expedição, que o painel de movimentação não conta.
-- Tudo derivado do número da linha. Só roda sobre uma tabela vazia.
select not exists (select 1 from tbMovimentacao) as gerar_movimentacao \gset
\if :gerar_movimentacao

set synchronous_commit = off;
select rolsuper as superusuario from pg_roles where rolname = current_user \gset
\if :superusuario
set session_replication_role = replica;
\endif
set work_mem = '256MB';
drop index if exists ixMovimentacaoTipoData, ixMovimentacaoLote;

select least(8 + :escala / 25, (select count(*) from tbUsuario where cdUsuario > 100)) as noperadores \gset
select count(*) as nlotes from tbLote \gset
select count(*) as npallet from tbEndereco where cdEnderecoTipo = 2 and nmEndereco not in ('99999999', '88888888') \gset

create temporary table tmpLoteMov on commit preserve rows as
select row_number() over (order by L.cdLote) - 1 as i, L.cdLote, coalesce(P.cdEndereco, 1) as cdPicking,
       coalesce(E.nmEndereco, '') as nmPicking
from tbLote L
join tbProduto P on P.cdProduto = L.cdProduto
left join tbEndereco E on E.cdEndereco = P.cdEndereco;
create index on tmpLoteMov (i);
create temporary table tmpPalletMov on commit preserve rows as
select row_number() over (order by cdEndereco) - 1 as i, cdEndereco, nmEndereco
from tbEndereco where cdEnderecoTipo = 2 and nmEndereco not in ('99999999', '88888888');
create index on tmpPalletMov (i);

with Movimento as (
  select d.dia, m.n,
         -- a serial number of the movement over the whole history
         ((d.dia - (current_date - 395)) * 100000 + m.n)::bigint as k,
         d.dia + interval '6 hours' + ((m.n * 57 + (d.dia - date '2000-01-01') * 13) % 960) * interval '1 minute'
           + ((m.n * 7) % 60) * interval '1 second' as DataHora
  from generate_series(current_date - 395, current_date, interval '1 day') d0
  cross join lateral (select d0::date as dia) d
  cross join generate_series(1, 12 * :escala) m(n)
  where extract(isodow from d.dia) < 7
), Classe as (
  -- c: the kind of the movement (0-19), spread over the day's movements
  select M.*, (M.k * 2654435761 % 4294967296) / 4096 % 20 as c from Movimento M
)
insert into tbMovimentacao (cdUsuario, cdLote, cdEnderecoOrigem, cdEnderecoDestino, DataHora, Origem, Destino,
                            qtMovimentada, qtFinalOrigem, qtFinalDestino, cdMovimentacaoTipo, flgIntegracao)
select 101 + (((M.k * 37) % 97) * ((M.k * 37) % 97) * :noperadores) / 9409,
       L.cdLote,
       case when M.c < 15 and M.c >= 9 then Pa.cdEndereco
            when M.c >= 18 then L.cdPicking else 999999 end,
       case when M.c >= 18 then null when M.c in (15, 16, 17) then 999999
            when M.k % 3 = 0 then Pd.cdEndereco else L.cdPicking end,
       M.DataHora,
       case when M.c < 7 then 'Área de Espera'
            when M.c < 9 then 'Cross Docking'
            when M.c < 15 then 'Endereço nº: ' || Pa.nmEndereco
            when M.c < 18 then 'Fornecedor NF: ' || (100000 + M.k % 90000)
            else 'Expedição' end,
       case when M.c >= 18 then 'Saída n.: ' || (M.k % 900000)
            when M.c >= 15 then 'Área de Espera'
            when M.k % 3 = 0 then 'Endereço nº: ' || Pd.nmEndereco
            else 'Endereço nº: ' || L.nmPicking end,
       1 + (M.k * 29) % 120,
       (M.k * 53) % 900, 1 + (M.k * 31) % 700,
       case when M.c < 15 then 2 when M.c < 18 then 1 else 3 end,
       case when M.c >= 15 then 1 else 0 end
from Classe M
join tmpLoteMov L on L.i = (M.k * 7919) % :nlotes
join tmpPalletMov Pa on Pa.i = (M.k * 104729) % :npallet
join tmpPalletMov Pd on Pd.i = (M.k * 1299709 + 11) % :npallet
where M.DataHora <= localtimestamp;

drop table tmpPalletMov;
drop table tmpLoteMov;

create index ixMovimentacaoTipoData on tbMovimentacao (cdMovimentacaoTipo, DataHora);
create index ixMovimentacaoLote on tbMovimentacao (cdLote);

\if :superusuario
set session_replication_role = origin;
\endif
vacuum analyze tbMovimentacao;

\endif
