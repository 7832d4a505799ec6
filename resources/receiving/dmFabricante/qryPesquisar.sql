select cdFabricante as "cdFabricante", nmFabricante as "nmFabricante"
from tbFabricante
where nmFabricante ilike :pNmFabricante
order by nmFabricante
