select cdRotaStatus as "cdRotaStatus", nmRotaStatus as "nmRotaStatus"
from tbRotaStatus
order by cdRotaStatus
