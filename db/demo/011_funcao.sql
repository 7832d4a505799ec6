-- Funções do produto usadas por este programa. Cadastro fixo: não depende de :escala.
-- 11: janela de configuração da estação (só controle de acesso, sem histórico);
-- 29: cargas; 30: volumes e exclusão de pedidos (ambas com histórico para consulta).
insert into tbFuncao (cdFuncao, nmFuncao, Historico) values
    (11, 'Configuração da Estação', 0),
    (29, 'Cargas',                  1),
    (30, 'Volumes',                 1)
on conflict (cdFuncao) do nothing;
