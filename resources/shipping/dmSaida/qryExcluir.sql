-- Deletes the order; its items go with it (tbSaidaProduto cascades).
delete from tbSaida where cdSaida = :pCdSaida
