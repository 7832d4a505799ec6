-- 12 rotas (uma inativa) e 200 + 5 * :escala clientes (drogarias), distribuídos pelas rotas
-- ativas na ordem de entrega; uma estação de cross docking por cliente dos 8 primeiros.
insert into tbRota (cdRota, nmRota, cdRotaStatus, cdCaixaTipo, cdMotorista, cdCaminhao)
select i, 'Rota ' || lpad(i::text, 2, '0') || ' - ' || n,
       case when i = 12 then 2 else 1 end,
       1 + i % 3, i, i
from unnest(array['Belo Horizonte Centro', 'Belo Horizonte Norte', 'Contagem', 'Betim',
                  'Nova Lima', 'Sete Lagoas', 'Divinópolis', 'Ipatinga', 'Juiz de Fora',
                  'Uberlândia', 'Montes Claros', 'Varginha']) with ordinality as r(n, i)
on conflict do nothing;

insert into tbCliente (cdCliente, nmCliente, cdRota, OrdemRota)
select c,
       (array['Drogaria', 'Farmácia', 'Drogasil', 'Farmácia Popular', 'Drogaria Rede'])[1 + c % 5] || ' '
         || (array['São José', 'Santa Luzia', 'Bom Jesus', 'Nossa Senhora', 'Pague Menos', 'Vida',
                   'Saúde', 'Central', 'do Povo', 'Esperança', 'Progresso', 'Aliança', 'Minas',
                   'Primavera', 'Boa Vista'])[1 + (c / 5) % 15] || ' '
         || (array['Savassi', 'Pampulha', 'Barreiro', 'Eldorado', 'Venda Nova', 'Floresta',
                   'Lourdes', 'Funcionários', 'Castelo', 'Buritis', 'Sion', 'Padre Eustáquio'])[1 + (c / 75) % 12]
         || ' ' || lpad(c::text, 4, '0'),
       1 + c % 11,
       1 + c / 11
from generate_series(1, 200 + 5 * :escala) c
on conflict do nothing;

insert into tbEstacaoCliente (cdEstacao, cdCliente, Cor)
select i, i, (array['clRed', 'clBlue', 'clGreen', 'clYellow', 'clFuchsia', 'clAqua', 'clLime', 'clOlive'])[i]
from generate_series(1, 8) i
on conflict do nothing;
