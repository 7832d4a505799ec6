-- The order's row, locked until the transaction ends (volumes are created under the same
-- lock, so what is read after it stays true until the end).
select cdSaida as "cdSaida" from tbSaida where cdSaida = :pCdSaida for update
