select Tr.cdTransportadora as "cdTransportadora", Tr.nmTransportadora as "nmTransportadora",
       Tr.cdTransportadoraStatus as "cdTransportadoraStatus", St.nmTransportadoraStatus as "nmTransportadoraStatus"
from tbTransportadora Tr
join tbTransportadoraStatus St on St.cdTransportadoraStatus = Tr.cdTransportadoraStatus
where Tr.cdTransportadora = :pCdTransportadora
