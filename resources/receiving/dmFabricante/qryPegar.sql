select cdFabricante as "cdFabricante", nmFabricante as "nmFabricante"
from tbFabricante
where cdFabricante = :pCdFabricante
