-- Histórico de auditoria dos últimos 13 meses: alterações de cargas (função 29) e de volumes
-- (função 30), 1500 * :escala registros, e as alterações de parâmetros (função 0, registro 0).
-- Usuários 1 a 5 (o cadastro de usuários vem com o seu próprio gerador); códigos de carga e
-- de volume derivados do número da linha. Rodar de novo não duplica as linhas.
insert into tbHistorico (cdUsuario, cdFuncao, cdRegistro, DataHora, Observacao, Estacao, Modulo, Versao)
select 1 + i % 5,
       case when i % 3 = 0 then 29 else 30 end,
       case when i % 3 = 0 then 1 + i % (40 * :escala) else 100000 + i % (400 * :escala) end,
       date_trunc('day', localtimestamp) - interval '395 days'
         + (i * 395 / (1500 * :escala)) * interval '1 day'
         + (7 * 3600 + (i * 7919) % (12 * 3600)) * interval '1 second',
       case when i % 3 = 0 then
              (array['Cadastro de nova Carga', 'Carga em Carregamento', 'Carga Carregada',
                     'Carga Finalizada'])[1 + i % 4]
            else
              (array['Volume Separado', 'Volume Conferido', 'Volume Expedido', 'Reconferência do Volume'])[1 + i % 4]
       end,
       'ESTACAO' || lpad((1 + i % 8)::text, 2, '0'),
       case when i % 3 = 0 then 'Expedição' else 'Coletor' end,
       '1.0.0.0'
from generate_series(1::bigint, 1500 * :escala) as i
where not exists (select 1 from tbHistorico where cdFuncao in (29, 30));

insert into tbHistorico (cdUsuario, cdFuncao, cdRegistro, DataHora, Observacao, Estacao, Modulo, Versao)
select 1, 0, 0,
       date_trunc('day', localtimestamp) - (i * 30) * interval '1 day' + interval '10 hours',
       'Alterado o valor do parâmetro "' || n || '"',
       'ESTACAO01', 'Retaguarda', '1.0.0.0'
from unnest(array['saiEficienciaMinima', 'entIndicadoresEficienciaMeta', 'saiIndicadorSeparacaoMeta'])
       with ordinality as p(n, i)
where not exists (select 1 from tbHistorico where cdFuncao = 0);
