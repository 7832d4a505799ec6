update tbCliente set cdRota = :pCdRota where cdCliente = :pCdCliente
