select nmCliente as "nmCliente" from tbCliente where cdCliente = :pCdCliente
