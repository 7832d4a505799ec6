-- The moment the order was processed (the server's clock).
update tbSaida set DataHoraProcessamento = getdate() where cdSaida = :pCdSaida
