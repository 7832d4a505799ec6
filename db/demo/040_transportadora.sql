-- Frota de demonstração: 6 transportadoras, 30 motoristas (com telefones; CPFs válidos, um
-- sem CPF), 25 caminhões. Cadastro fixo: não depende de :escala.
insert into tbTransportadora (cdTransportadora, nmTransportadora, cdTransportadoraStatus)
select i, n, case when i = 6 then 2 else 1 end
from unnest(array['Transportes Rodoviários Andrade', 'Expresso Mineiro', 'TransLog Sul',
                  'Rápido Paulista Logística', 'Frota Própria', 'Cargas Vale do Aço'])
       with ordinality as t(n, i)
on conflict do nothing;

-- CPF com dígitos verificadores calculados a partir dos nove primeiros dígitos.
with base as (
  select i, lpad(((i * 48271 + 123456) % 1000000000)::text, 9, '0') as d
  from generate_series(1, 30) i
), dv1 as (
  select i, d, (select sum(substr(d, k, 1)::int * (11 - k)) from generate_series(1, 9) k) as s1 from base
), c1 as (
  select i, d, case when 11 - s1 % 11 >= 10 then 0 else 11 - s1 % 11 end as c1 from dv1
), c2 as (
  select i, d, c1, (select sum(substr(d, k, 1)::int * (12 - k)) from generate_series(1, 9) k) + c1 * 2 as s2 from c1
)
insert into tbTransportadoraMotorista (cdMotorista, nmMotorista, CPF, cdMotoristaStatus, cdTransportadora)
select i,
       (array['José', 'João', 'Antônio', 'Francisco', 'Carlos', 'Paulo', 'Pedro', 'Lucas', 'Luiz',
              'Marcos'])[1 + i % 10] || ' ' ||
       (array['da Silva', 'dos Santos', 'Oliveira', 'Souza', 'Rodrigues', 'Ferreira', 'Alves',
              'Pereira', 'Lima', 'Gomes', 'Costa', 'Ribeiro', 'Martins'])[1 + i % 13],
       case when i = 30 then '000.000.000-00'
            else substr(d, 1, 3) || '.' || substr(d, 4, 3) || '.' || substr(d, 7, 3) || '-' || c1::text
                 || (case when 11 - s2 % 11 >= 10 then 0 else 11 - s2 % 11 end)::text end,
       case when i % 11 = 0 then 2 else 1 end,
       1 + i % 5
from c2
on conflict do nothing;

insert into tbTransportadoraMotoristaTelefone (cdMotorista, Telefone, Observacao)
select m, '(31) 9' || lpad(((m * 7777 + k * 313) % 100000000)::text, 8, '0'),
       case when k = 1 then 'Celular' else 'Recado' end
from generate_series(1, 30) m, generate_series(1, 2) k
where (k = 1 or m % 3 = 0)
  and not exists (select 1 from tbTransportadoraMotoristaTelefone);

insert into tbTransportadoraCaminhao (cdCaminhao, nmCaminhao, Placa, Altura, Largura, Comprimento,
                                      Volume, Aproveitamento, Capacidade, cdCaminhaoStatus, cdTransportadora)
select i,
       (array['VW Delivery 9.170', 'Mercedes Accelo 1016', 'Iveco Daily 35-150', 'Ford Cargo 816',
              'VW Constellation 24.280'])[1 + i % 5],
       chr(65 + i % 26) || chr(65 + (i * 7) % 26) || chr(65 + (i * 11) % 26) || '-'
         || (i % 10)::text || chr(65 + (i * 3) % 10) || lpad(((i * 37) % 100)::text, 2, '0'),
       (array[220, 230, 200, 240, 260])[1 + i % 5],
       (array[220, 230, 200, 240, 250])[1 + i % 5],
       (array[500, 600, 350, 700, 900])[1 + i % 5],
       (array[220, 230, 200, 240, 260])[1 + i % 5]::bigint * (array[220, 230, 200, 240, 250])[1 + i % 5]
         * (array[500, 600, 350, 700, 900])[1 + i % 5],
       (array[85, 90, 80, 85, 90])[1 + i % 5],
       (array[5000, 6500, 3500, 8000, 14000])[1 + i % 5]::bigint * 1000,
       case when i % 13 = 0 then 2 else 1 end,
       1 + i % 5
from generate_series(1, 25) i
on conflict do nothing;
