-- One user's checked units per month of the year of pData (ConferidoIndividualEntrada, db/schema/180).
select "Data", "qtConferida"
from ConferidoIndividualEntrada(cast(:pCdUsuario as integer), cast(:pData as timestamp), 'month')
order by "Data"
