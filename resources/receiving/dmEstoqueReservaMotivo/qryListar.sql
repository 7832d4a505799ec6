select cdReservaMotivo as "cdReservaMotivo", nmReservaMotivo as "nmReservaMotivo", BloqueiaEstoque as "BloqueiaEstoque"
from tbEstoqueReservaMotivo
order by cdReservaMotivo
