-- Totais da expedição (db/schema/150_saida_resumo.sql): a carga de 050 desligou os gatilhos;
-- os totais são recalculados de uma vez a partir das linhas e os gatilhos voltam a funcionar.
-- Nada a fazer quando os gatilhos estão ligados (banco já completo).
select exists (select 1 from pg_trigger where tgname like 'trsaidaresumo%' and not tgisinternal and tgenabled = 'D')
       as recalcular_resumo \gset
\if :recalcular_resumo
set work_mem = '256MB';
set maintenance_work_mem = '512MB';
select SaidaResumoRecalcular();
select SaidaResumoGatilhos(true);
vacuum analyze tbSaidaResumo; vacuum analyze tbSaidaResumoItem; vacuum analyze tbSaidaVolumeResumo;
vacuum analyze tbSaidaResumoConferencia;
\endif
