update tbCliente set cdRota = 0, OrdemRota = 0 where cdRota = :pCdRota
