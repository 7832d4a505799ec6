-- The rows of the batches a transaction is about to move, locked in code order before any
-- balance row (TravarLotes, db/schema/035).
select TravarLotes(:pLotes::integer[]) as "Lotes"
