update tbCliente set cdRota = :pCdRota, OrdemRota = :pOrdemRota where cdCliente = :pCdCliente
