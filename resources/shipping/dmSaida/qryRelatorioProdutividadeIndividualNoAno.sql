-- This year by month, after 1 January 00:00.
select "Periodo", "Unidades", "Tempo", "Produtividade", "Meta", "Aceitavel"
from ProdutividadeIndividualSaida(cast(:pCdUsuario as integer), date_trunc('year', getdate()), false, null, 'month', 1, 12)
