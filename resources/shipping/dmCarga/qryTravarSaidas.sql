-- The load's orders, their volumes and the batches of their lines, locked until the transaction
-- ends in the global lock order (TravarSaidas), after the load's own row.
select TravarSaidas(array(select S.cdSaida from tbSaida S where S.cdCarga = :pCdCarga)) as "Saidas"
