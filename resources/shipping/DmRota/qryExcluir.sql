delete from tbRota where cdRota = :pCdRota
