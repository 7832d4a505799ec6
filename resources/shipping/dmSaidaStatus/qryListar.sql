select cdSaidaStatus as "cdSaidaStatus", nmSaidaStatus as "nmSaidaStatus"
from tbSaidaStatus
order by cdSaidaStatus
