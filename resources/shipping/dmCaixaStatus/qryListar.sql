select cdCaixaStatus as "cdCaixaStatus", nmCaixaStatus as "nmCaixaStatus"
from tbCaixaStatus
order by cdCaixaStatus
