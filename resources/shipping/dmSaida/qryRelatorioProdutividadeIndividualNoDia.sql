-- Today by hour, from today 00:00 (server clock) onward.
select "Periodo", "Unidades", "Tempo", "Produtividade", "Meta", "Aceitavel"
from ProdutividadeIndividualSaida(cast(:pCdUsuario as integer), date_trunc('day', getdate()), true, null, 'hour', 0, 23)
