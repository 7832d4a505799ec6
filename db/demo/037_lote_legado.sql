-- As tabelas antigas que o histórico de movimentação lê: a lista de produtos dos módulos
-- antigos (PRODUTO, a mesma do catálogo), o registro de movimentações do coletor antigo
-- (MovimentacaoEstoque: 3 * :escala movimentações por dia útil nos últimos 13 meses, pelos
-- mesmos operadores, que ainda usam os dois coletores) e os ajustes de inventário (Ajuste:
-- um por semana, 20 * :escala posições contadas cada). Derivado do número da linha. Só roda
-- sobre tabelas vazias.
insert into PRODUTO (Cod_Prod, Descricao)
select cdProduto, upper(nmProduto) from tbProduto
on conflict do nothing;

select not exists (select 1 from MovimentacaoEstoque) as gerar_legado_mov \gset
\if :gerar_legado_mov

set synchronous_commit = off;
set work_mem = '256MB';
select least(8 + :escala / 25, (select count(*) from tbUsuario where cdUsuario > 100)) as noperadores \gset
select count(*) as nlegado from Estoque \gset
select count(*) as npallet from tbEndereco where cdEnderecoTipo = 2 and nmEndereco not in ('99999999', '88888888') \gset

create temporary table tmpEstoqueLeg on commit preserve rows as
select row_number() over (order by Localizacao, Cod_Prod, Lote) - 1 as i, Localizacao, Cod_Prod, Lote, DtFab, DtVencto
from Estoque;
create index on tmpEstoqueLeg (i);
create temporary table tmpPalletLeg on commit preserve rows as
select row_number() over (order by cdEndereco) - 1 as i, nmEndereco
from tbEndereco where cdEnderecoTipo = 2 and nmEndereco not in ('99999999', '88888888');
create index on tmpPalletLeg (i);

with Movimento as (
  select ((d.dia - (current_date - 395)) * 100000 + m.n)::bigint as k,
         d.dia + interval '6 hours' + ((m.n * 71 + (d.dia - date '2000-01-01') * 17) % 960) * interval '1 minute' as DataHora
  from generate_series(current_date - 395, current_date, interval '1 day') d0
  cross join lateral (select d0::date as dia) d
  cross join generate_series(1, 3 * :escala) m(n)
  where extract(isodow from d.dia) < 7
)
insert into MovimentacaoEstoque (CodProduto, Lote, DtFabricacao, DtVencimento, QtdMovimentacao, EnderecoOrigem,
                                 EnderecoDestino, DataHora, Usuario)
select E.Cod_Prod, E.Lote, E.DtFab, E.DtVencto, 1 + (M.k * 23) % 80,
       case when (M.k * 2654435761 % 4294967296) / 4096 % 4 = 0 then '99999999' else P.nmEndereco end, E.Localizacao, M.DataHora,
       (select U.nmUsuario from tbUsuario U
        where U.cdUsuario = 101 + (((M.k * 41) % 89) * ((M.k * 41) % 89) * :noperadores) / 7921)
from Movimento M
join tmpEstoqueLeg E on E.i = (M.k * 7919) % :nlegado
join tmpPalletLeg P on P.i = (M.k * 104729) % :npallet
where M.DataHora <= localtimestamp;

-- Inventário semanal: cada sábado, 20 * :escala posições contadas, a maioria sem diferença.
insert into Ajuste (Cod_Ajuste, DataHora, Localizacao, Cod_Prod, Lote, DtVencto, Quantidade, Usuario)
select w, (current_date - 7 * w)::timestamp - (extract(isodow from current_date)::integer + 1) % 7 * interval '1 day'
            + interval '15 hours',
       E.Localizacao, E.Cod_Prod, E.Lote, E.DtVencto,
       case when (w * 31 + c) % 5 = 0 then ((w * 13 + c * 7) % 11) - 5 else 0 end,
       'Inventário'
from generate_series(1, 56) w
cross join generate_series(1, 20 * :escala) c
join tmpEstoqueLeg E on E.i = ((w * 1000003 + c * 7919)::bigint) % :nlegado
on conflict do nothing;

drop table tmpPalletLeg;
drop table tmpEstoqueLeg;
vacuum analyze MovimentacaoEstoque; vacuum analyze Ajuste; vacuum analyze PRODUTO;

\endif
