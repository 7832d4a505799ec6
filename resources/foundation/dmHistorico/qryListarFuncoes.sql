select cdFuncao as "cdFuncao",
       nmFuncao as "nmFuncao"
from tbFuncao
where Historico = 1
order by nmFuncao
