select vlParametro as "vlParametro"
from tbParametro
where lower(nmParametro) = lower(:pNmParametro)
