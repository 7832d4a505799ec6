select cdCaminhaoStatus as "cdCaminhaoStatus", nmCaminhaoStatus as "nmCaminhaoStatus"
from tbTransportadoraCaminhaoStatus
order by cdCaminhaoStatus
