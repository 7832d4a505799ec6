select cdEmail as "cdEmail",
       nmEmail as "nmEmail"
from tbParametroIntegracaoEmail
order by cdEmail
