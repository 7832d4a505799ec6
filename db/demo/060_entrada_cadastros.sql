-- Cadastros do recebimento: 60 fornecedores com validade mínima, motivos de segregação e de
-- devolução e tipos de entrada. Fixos (não dependem de :escala); rodar de novo não duplica.
insert into tbFornecedor (cdFornecedor, nmFornecedor, ValidadeMinima)
select i, n || ' ' || (array['Distribuidora', 'Comercial', 'Indústria', 'Atacado', 'Logística'])[1 + i % 5]
          || ' ' || (array['Ltda', 'S.A.', 'Eireli', 'ME'])[1 + i % 4],
       (array[0, 3, 6, 6, 12, 12, 18, 24])[1 + i % 8]
from unnest(array['Santa Cruz', 'Profarma', 'Panpharma', 'Servimed', 'Oncoprod', 'Navarro', 'Dimed',
  'Mafra', 'Cristália', 'Nazária', 'Sandoz', 'Apsen', 'Brainfarma', 'Zydus', 'Vitamedic',
  'Globo', 'Medquímica', 'Multilab', 'Natulab', 'Geolab', 'Belfar', 'Airela', 'Sanval', 'Cifarma',
  'União Química', 'Blau', 'Halexistar', 'Fresenius', 'Baxter', 'B. Braun', 'Isofarma', 'JP',
  'Equiplex', 'Farmace', 'Hipolabor', 'Luper', 'Mabra', 'Melcon', 'Nikkho', 'Osorio de Moraes',
  'Pharlab', 'Quimioterápica', 'Ranbaxy', 'Sanobiol', 'Sobral', 'Stiefel', 'Supera', 'Uci-Farma',
  'Vitapan', 'Wyeth', 'Zodiac', 'Catarinense', 'Hertz', 'Kley Hertz', 'Laboris', 'Lafepe',
  'Legrand Pharma', 'Medley Genéricos', 'Neo Farma', 'Ourofino']) with ordinality as f(n, i)
on conflict do nothing;

insert into tbSegregadoMotivo (cdSegregadoMotivo, nmSegregadoMotivo) values
  (1, 'Avaria'), (2, 'Vencido'), (3, 'Validade abaixo da mínima'), (4, 'Embalagem violada'),
  (5, 'Temperatura fora da faixa')
on conflict do nothing;

insert into tbDevolucaoMotivo (cdDevolucaoMotivo, nmDevolucaoMotivo) values
  (1, 'Produto não pedido'), (2, 'Quantidade acima do pedido'), (3, 'Avaria no transporte'),
  (4, 'Lote divergente')
on conflict do nothing;

insert into tbEntradaTipo (cdEntradaTipo, nmEntradaTipo, cdEstoqueTipo, cdEntradaTipoConferencia) values
  (1, 'Compra', 1, 1), (2, 'Transferência', 1, 2), (3, 'Cross Docking', 2, 1),
  (4, 'Devolução de Loja', 6, 1), (5, 'Bonificação', 1, 3)
on conflict do nothing;
