-- This month by day, from its first day 00:00 to the first day of the next month 00:00.
select "Periodo", "Unidades", "Tempo", "Produtividade", "Meta", "Aceitavel"
from ProdutividadeIndividualSaida(cast(:pCdUsuario as integer), date_trunc('month', getdate()), true,
                                  date_trunc('month', getdate()) + interval '1 month', 'day', 1,
                                  cast(extract(day from date_trunc('month', getdate()) + interval '1 month' - interval '1 day') as integer))
