select cdMotoristaStatus as "cdMotoristaStatus", nmMotoristaStatus as "nmMotoristaStatus"
from tbTransportadoraMotoristaStatus
order by cdMotoristaStatus
