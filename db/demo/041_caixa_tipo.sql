-- Tipos de caixa retornável e motivos de retirada. Cadastro fixo: não depende de :escala.
-- O tipo 0 (caixa fechada) vem do schema.
insert into tbCaixaTipo (cdCaixaTipo, nmCaixaTipo, Altura, Largura, Comprimento, Volume, Aproveitamento,
                         Peso, Capacidade, qtLacre, vlUnitario, Rastrear, cdCaixaTipoStatus)
values (1, 'Caixa Plástica Pequena', 20, 30, 40, 24000, 90, 900, 15000, 1, 38.50, 1, 1),
       (2, 'Caixa Plástica Média',   30, 40, 50, 60000, 90, 1400, 25000, 2, 52.90, 1, 1),
       (3, 'Caixa Plástica Grande',  35, 45, 60, 94500, 85, 1900, 30000, 2, 69.00, 1, 1),
       (4, 'Caixa Térmica',          30, 35, 45, 47250, 80, 1600, 15000, 2, 120.00, 1, 1),
       (5, 'Caixa de Papelão (antiga)', 25, 35, 45, 39375, 95, 300, 12000, 0, 3.20, 0, 2)
on conflict do nothing;

insert into tbCaixaMotivoRetirada (cdCaixaMotivoRetirada, nmCaixaMotivoRetirada)
values (1, 'Quebrada'), (2, 'Extraviada'), (3, 'Retida na loja'), (4, 'Higienização')
on conflict do nothing;
