-- The order's row, its volumes and the batches of their lines, locked until the transaction
-- ends in the global lock order (TravarSaidas): volumes are created under the order's lock, so
-- what is read after it stays true until the end.
select TravarSaidas(array[:pCdSaida]) as "Saidas"
