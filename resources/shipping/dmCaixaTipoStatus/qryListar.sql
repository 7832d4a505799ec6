select cdCaixaTipoStatus as "cdCaixaTipoStatus", nmCaixaTipoStatus as "nmCaixaTipoStatus"
from tbCaixaTipoStatus
order by cdCaixaTipoStatus
