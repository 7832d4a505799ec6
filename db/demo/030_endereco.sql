-- Depósito de demonstração: 20 ruas (A a T), 8 setores, endereços de picking (um por produto
-- e mais 10% livres), endereços de pallet e as áreas fixas de espera (99999999) e segregada
-- (88888888). O número de endereços de picking cresce com :escala junto com o catálogo.
-- Rodar de novo não duplica as linhas.
insert into tbEnderecoRua (cdEnderecoRua, nmEnderecoRua)
select r, 'Rua ' || chr(64 + r) from generate_series(1, 20) r
on conflict do nothing;

insert into tbEnderecoSetor (cdEnderecoSetor, nmEnderecoSetor, cdProdutoControle, ExigirLote, SeparacaoConf, ControlSNGPC, BeepLoteSNGPC)
values (1, 'Medicamentos Genéricos', 1, 1, 0, 0, 0),
       (2, 'Medicamentos de Marca',  1, 1, 0, 0, 0),
       (3, 'Controlados (SNGPC)',    1, 1, 0, 1, 1),
       (4, 'Perfumaria',             2, 0, 1, 0, 0),
       (5, 'Higiene Pessoal',        2, 0, 1, 0, 0),
       (6, 'Dermocosméticos',        1, 1, 0, 0, 0),
       (7, 'Refrigerados',           1, 1, 0, 0, 0),
       (8, 'Volumosos',              2, 0, 0, 0, 0)
on conflict do nothing;

-- Picking: rua r (código da letra), prédio, nível e apartamento; setor pela rua.
insert into tbEndereco (cdEndereco, nmEndereco, cdEnderecoRua, cdEnderecoSetor, cdEnderecoTipo, Volume, Status)
select i,
       lpad((1 + (i - 1) / 250 % 20)::text, 2, '0') || lpad((1 + (i - 1) / 10 % 25)::text, 2, '0')
         || lpad((1 + (i - 1) / 5000)::text, 2, '0') || lpad((1 + (i - 1) % 10)::text, 3, '0'),
       1 + (i - 1) / 250 % 20,
       1 + ((i - 1) / 250 % 20) * 8 / 20,
       1, 120000, case when i % 97 = 0 then 1 else 0 end
from generate_series(1, (1100 + 17 * :escala)) i
on conflict do nothing;

-- Pallet: 2000 posições nas ruas 11 a 20.
insert into tbEndereco (cdEndereco, nmEndereco, cdEnderecoRua, cdEnderecoSetor, cdEnderecoTipo, Volume, Status)
select 100000 + i,
       lpad((11 + (i - 1) / 200)::text, 2, '0') || lpad((1 + (i - 1) / 8 % 25)::text, 2, '0')
         || lpad((1 + (i - 1) % 8)::text, 2, '0') || '0101',
       11 + (i - 1) / 200, 1 + (10 + (i - 1) / 200) * 8 / 20, 2, 2000000, 0
from generate_series(1, 2000) i
on conflict do nothing;

insert into tbEndereco (cdEndereco, nmEndereco, cdEnderecoRua, cdEnderecoSetor, cdEnderecoTipo, Volume, Status)
values (999999, '99999999', null, null, 2, 0, 0),
       (888888, '88888888', null, null, 2, 0, 0)
on conflict do nothing;
