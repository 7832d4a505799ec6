-- Index-only scans stay index-only on the outbound tables the screens read by period. An
-- index-only scan reads a table row only where the visibility map does not say its page is
-- visible to everyone, and any write to a page clears that mark until a vacuum sets it again.
-- With the default thresholds (a fifth of a table changed) a large warehouse's tables of
-- millions of rows went weeks without one: the day's picking, checking and dispatch cleared
-- the marks of the pages they touched, and the monitor and the reports then read the tables
-- row by row (660,000 table reads in one refresh of the dispatch monitor). Here a vacuum
-- comes after a fixed number of changed or inserted rows plus a small share of the table, so
-- the marks come back within minutes of the writes; a vacuum of a table whose pages are
-- mostly marked reads only the pages written since.
do $$
declare
  vTabela text;
begin
  foreach vTabela in array array['tbSaida', 'tbSaidaProduto', 'tbSaidaVolume', 'tbSaidaVolumeProduto',
                                 'tbSaidaVolumeLote', 'tbSaidaVolumeHistorico', 'tbSaidaVolumeErroConferencia',
                                 'tbSaidaResumo', 'tbSaidaResumoItem', 'tbSaidaVolumeResumo',
                                 'tbSaidaResumoConferencia', 'tbSaidaResumoSetor'] loop
    execute format('alter table %s set (autovacuum_vacuum_threshold = 2000, autovacuum_vacuum_scale_factor = 0.002,'
                   ' autovacuum_vacuum_insert_threshold = 2000, autovacuum_vacuum_insert_scale_factor = 0.002,'
                   ' autovacuum_analyze_threshold = 5000, autovacuum_analyze_scale_factor = 0.02)', vTabela);
  end loop;
end
$$;
