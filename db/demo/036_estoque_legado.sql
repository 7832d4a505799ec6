-- O estoque das tabelas antigas, como os módulos antigos o mantêm: o dos endereços de
-- picking (Estoque) e o segregado (EstoqueSegregado, motivos até 1000 como estão).
-- Só roda sobre tabelas antigas vazias.
select not exists (select 1 from Estoque) as gerar_legado \gset
\if :gerar_legado

insert into Estoque (Localizacao, Cod_Prod, Lote, DtFab, DtVencto, Quantidade)
select E.nmEndereco, L.cdProduto, L.nmLote, L.dtFabricacao, L.dtVencimento, Ep.qtLote
from tbEstoqueProducao Ep
join tbEndereco E on E.cdEndereco = Ep.cdEndereco and E.cdEnderecoTipo = 1
join tbLote L on L.cdLote = Ep.cdLote
on conflict do nothing;

insert into EstoqueSegregado (CodProduto, Lote, CodMotivo, Quantidade)
select L.cdProduto, L.nmLote, case when S.cdSegregadoMotivo <= 1000 then S.cdSegregadoMotivo else S.cdSegregadoMotivo + 20000 end,
       S.qtLote
from tbEstoqueSegregado S
join tbLote L on L.cdLote = S.cdLote
on conflict do nothing;

vacuum analyze Estoque; vacuum analyze EstoqueSegregado;

\endif
