select nmRota as "nmRota" from tbRota where cdRota = :pCdRota
