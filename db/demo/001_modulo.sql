-- Módulos do produto Vexa WMS. Cadastro fixo: não depende de :escala.
-- Pode rodar de novo sobre um banco já preenchido (on conflict do nothing).
insert into TbModulo (CdModulo, NmModulo, Versao) values
    (1, 'Coletor',     '1.0.0.0'),
    (2, 'Indicadores', '1.0.0.0'),
    (3, 'Retaguarda',  '1.0.0.0'),
    (4, 'Expedição',   '1.0.0.0'),
    (5, 'Recebimento', '1.0.0.0')
on conflict (CdModulo) do nothing;
