select Tr.cdTransportadora as "cdTransportadora", Tr.nmTransportadora as "nmTransportadora",
       Tr.cdTransportadoraStatus as "cdTransportadoraStatus", St.nmTransportadoraStatus as "nmTransportadoraStatus"
from tbTransportadora Tr
join tbTransportadoraStatus St on St.cdTransportadoraStatus = Tr.cdTransportadoraStatus
where cast(Tr.cdTransportadora as text) like left(:pCdTransportadora, 255)
  and Tr.nmTransportadora ilike :pNmTransportadora
  and cast(Tr.cdTransportadoraStatus as text) like left(:pCdTransportadoraStatus, 255)
order by Tr.cdTransportadora
