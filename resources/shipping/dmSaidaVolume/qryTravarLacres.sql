-- The seals about to be linked (numbers separated by line feeds), locked until the transaction
-- ends.
select TravarLacres(:pLacres) as "Chaves"
