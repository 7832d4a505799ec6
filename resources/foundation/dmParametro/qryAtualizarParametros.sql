select cdParametro as "cdParametro",
       nmParametro as "nmParametro",
       vlParametro as "vlParametro",
       vlParametro as "vlAntigo"
from tbParametro
order by cdParametro
