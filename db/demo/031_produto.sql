-- Catálogo de demonstração: 40 fabricantes e 1000 + 15 * :escala produtos de farmácia,
-- cada um com o seu endereço de picking (o endereço de mesmo número), EAN principal, um EAN
-- de caixa e dois lotes. Rodar de novo não duplica as linhas.
insert into tbFabricante (cdFabricante, nmFabricante)
select i, n
from unnest(array['EMS', 'Medley', 'Eurofarma', 'Aché', 'Sanofi', 'Neo Química', 'Germed',
  'Prati-Donaduzzi', 'Cimed', 'Biolab', 'Libbs', 'Torrent', 'Teuto', 'Legrand', 'Natura',
  'Nivea', 'Johnson & Johnson', 'Colgate', 'Procter & Gamble', 'Unilever', 'Hypera',
  'Bayer', 'Novartis', 'Pfizer', 'Roche', 'Abbott', 'Boehringer', 'Takeda', 'Mantecorp',
  'La Roche-Posay', 'Vichy', 'Avène', 'Eucerin', 'Neutrogena', 'Granado', 'Boticário',
  'Kimberly-Clark', 'Huggies', 'Pampers', 'Nestlé']) with ordinality as f(n, i)
on conflict do nothing;

insert into tbProduto (cdProduto, nmProduto, Embalagem, Altura, Largura, Comprimento, Volume, Peso,
                       Liquido, EstoqueMinimo, EstoqueMaximo, ValidadeMinimaEntrada, ValidadeMinimaSaida,
                       cdFabricante, cdProdutoControle, cdEndereco)
select i,
       (array['Dipirona Sódica', 'Paracetamol', 'Ibuprofeno', 'Amoxicilina', 'Losartana Potássica',
              'Omeprazol', 'Sinvastatina', 'Metformina', 'Atenolol', 'Captopril', 'Azitromicina',
              'Loratadina', 'Clonazepam', 'Fluoxetina', 'Sertralina', 'Hidroclorotiazida',
              'Shampoo Anticaspa', 'Sabonete Líquido', 'Protetor Solar FPS 50', 'Creme Hidratante',
              'Fralda Infantil', 'Escova Dental', 'Creme Dental', 'Desodorante Roll-on',
              'Soro Fisiológico', 'Vitamina C', 'Polivitamínico', 'Insulina NPH'])[1 + i % 28]
         || ' ' || (array['500mg', '750mg', '20mg', '50mg', '200ml', '400ml', '1g', '10mg'])[1 + (i / 28) % 8]
         || ' ' || (array['c/ 10', 'c/ 20', 'c/ 30', 'c/ 60', 'un', 'frasco', 'tubo', 'pote'])[1 + (i / 224) % 8]
         || ' - ' || lpad(i::text, 5, '0'),
       (array[1, 6, 10, 12, 20, 24, 48, 50])[1 + i % 8],
       5 + i % 20, 4 + i % 15, 8 + i % 25,
       (5 + i % 20) * (4 + i % 15) * (8 + i % 25),
       30 + (i * 37) % 900,
       case when i % 28 in (16, 17, 24) then 1 else 0 end,
       20 + i % 50, 200 + i % 500, 60 + i % 120, 90 + i % 180,
       1 + i % 40,
       case when (1 + ((i - 1) / 250 % 20) * 8 / 20) in (4, 5, 8) then 2 else 1 end,
       i
from generate_series(1, (1000 + 15 * :escala)) i
on conflict do nothing;

insert into tbProdutoEAN (cdProduto, nmEAN, qtEAN, Principal)
select p.cdProduto, '789' || lpad((p.cdProduto * 7919 % 1000000000)::text, 9, '0') || (p.cdProduto % 10)::text, 1, 1
from tbProduto p
where not exists (select 1 from tbProdutoEAN)
union all
select p.cdProduto, '1789' || lpad((p.cdProduto * 7919 % 1000000000)::text, 9, '0') || (p.cdProduto % 10)::text, p.Embalagem, 0
from tbProduto p
where p.Embalagem > 1 and not exists (select 1 from tbProdutoEAN);

insert into tbLote (cdLote, cdProduto, nmLote, dtFabricacao, dtVencimento)
select (p.cdProduto - 1) * 2 + k, p.cdProduto,
       'L' || to_char(current_date, 'YY') || lpad(((p.cdProduto * 131 + k * 17) % 100000)::text, 5, '0'),
       date_trunc('month', localtimestamp) - ((k * 5 + p.cdProduto % 7) * interval '1 month'),
       date_trunc('month', localtimestamp) + ((k * 9 + 6 + p.cdProduto % 11) * interval '1 month')
from tbProduto p, generate_series(1, 2) k
on conflict do nothing;
