-- Totais da expedição por setor (db/schema/170_saida_resumo_setor.sql): os gatilhos ficaram
-- desligados durante a carga (com os de 150); as linhas saem de uma vez dos totais por item.
-- Nada a fazer quando já existem (banco já completo).
select not exists (select 1 from tbSaidaResumoSetor) and exists (select 1 from tbSaidaResumoItem)
       as recalcular_setor \gset
\if :recalcular_setor
set work_mem = '256MB';
select SaidaResumoSetorRecalcular();
vacuum analyze tbSaidaResumoSetor;
\endif
