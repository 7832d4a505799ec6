-- Mais lotes por produto, além dos dois de 031_produto.sql: greatest(1, :escala / 5) lotes
-- extras (40 na escala 200: 42 por produto, 168 mil lotes), com vencimentos espalhados de 6
-- meses atrás a 3 anos à frente, para que haja estoque vencido e perto de vencer.
-- Códigos a partir de 10.000.001. Rodar de novo não duplica as linhas.
insert into tbLote (cdLote, cdProduto, nmLote, dtFabricacao, dtVencimento)
select 10000000 + (p.cdProduto - 1) * 100 + k, p.cdProduto,
       'L' || lpad(((p.cdProduto * 37 + k * 101) % 100000)::text, 5, '0') || '-' || k,
       date_trunc('month', localtimestamp) - ((6 + (k * 5 + p.cdProduto) % 30) * interval '1 month'),
       date_trunc('month', localtimestamp) + ((((k * 7 + p.cdProduto % 13) % 48) - 6) * interval '1 month')
         + ((p.cdProduto + k) % 28) * interval '1 day'
from tbProduto p, generate_series(3, 2 + greatest(1, :escala / 5)) k
on conflict do nothing;
