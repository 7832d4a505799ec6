-- One user's checked units per day of the month of pData (ConferidoIndividualEntrada, db/schema/180).
select "Data", "qtConferida"
from ConferidoIndividualEntrada(cast(:pCdUsuario as integer), cast(:pData as timestamp), 'day')
order by "Data"
