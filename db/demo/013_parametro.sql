-- Parâmetros do sistema: toda chave que os módulos leem, com valores de demonstração.
-- Cadastro fixo: não depende de :escala. A senha do servidor de e-mail fica vazia (nenhuma
-- senha em dados de demonstração).
insert into tbParametro (cdParametro, nmParametro, vlParametro) values
    ( 1, 'endMascaraPicking',                     'L.00.00.000;0;_'),
    ( 2, 'endMascaraPallet',                      'L.00.00.00.00;0;_'),
    ( 3, 'entIndicadoresEficienciaMeta',          '95'),
    ( 4, 'entIndicadoresEficienciaAceitavel',     '85'),
    ( 5, 'saiIndicadoresProdutividadeMeta',       '1200'),
    ( 6, 'saiIndicadoresProdutividadeAceitavel',  '900'),
    ( 7, 'saiEficienciaMinima',                   '80'),
    ( 8, 'saiIndicadorSeparacaoMeta',             '150'),
    ( 9, 'saiIndicadorSeparacaoAceitavel',        '120'),
    (10, 'IndSepUnHora',                          '150'),
    (11, 'IndSepUnErro',                          '1000'),
    (12, 'saiExibirDadosCliente',                 '1'),
    (13, 'saiBuscarAreaEspera',                   '1'),
    (14, 'saiDesconsiderarReposicao',             '0'),
    (15, 'saiTipoSeparacao',                      '1'),
    (16, 'SNGPC_Confronta_Quantidade_Lote_Venda', '1'),
    (17, 'intSMTPSenha',                          ''),
    (18, 'entValidadeMinimaPadrao',               '30'),
    (19, 'saiValidadeMinimaPadrao',               '60')
on conflict (cdParametro) do nothing;

insert into tbParametroIntegracaoEmail (nmEmail)
select e
from unnest(array['expedicao@vexa-demo.com.br', 'recebimento@vexa-demo.com.br', 'ti@vexa-demo.com.br']) as e
where not exists (select 1 from tbParametroIntegracaoEmail);
