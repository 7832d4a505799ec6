select cdCargaStatus as "cdCargaStatus", nmCargaStatus as "nmCargaStatus"
from tbCargaStatus
order by cdCargaStatus
