select cdSaidaTipo as "cdSaidaTipo", nmSaidaTipo as "nmSaidaTipo"
from tbSaidaTipo
order by cdSaidaTipo
