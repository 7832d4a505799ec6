-- New codes of the master tables: the table's greatest code plus one, taken inside the
-- saving statement. Two workstations saving at the same moment must not take the same code,
-- so the function first takes a transaction-scoped advisory lock named after the table; the
-- second saver waits there until the first one's transaction ends. Being a volatile
-- PL/pgSQL function, its select runs with a snapshot taken after the lock was granted, so it
-- sees the code the first saver committed.
--   insert into tbX (cdX, ...) select ProximoCodigo('tbX', 'cdX'), ...
-- Table and column are fixed texts of the saving statements, never user input.
create or replace function ProximoCodigo(pTabela text, pColuna text) returns bigint
  language plpgsql volatile
  as $$
declare
  vCodigo bigint;
begin
  perform pg_advisory_xact_lock(hashtext('ProximoCodigo:' || lower(pTabela)));
  execute format('select coalesce(max(%I), 0) + 1 from %I', lower(pColuna), lower(pTabela)) into vCodigo;
  return vCodigo;
end
$$;
