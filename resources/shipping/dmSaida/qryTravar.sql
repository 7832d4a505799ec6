-- The order's row, its volumes and the batches of their lines, locked until the transaction
-- ends in the global lock order (TravarSaidas): volumes are created under the order's lock, so
-- what is read after it stays true until the end. With the load the order is on and its status,
-- read after the locks (NULL for none).
select T.Saidas as "Saidas", T.Carga as "cdCarga", T.StatusCarga as "cdCargaStatus" from TravarSaida(:pCdSaida) T
