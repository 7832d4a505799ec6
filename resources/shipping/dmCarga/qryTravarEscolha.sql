-- The orders a save touches (the chosen ones and the load's own), locked with the loads they are
-- on (TravarEscolhaCarga): each with its load (0 for none), that load's status and whether it
-- was chosen.
select T.Saida as "cdSaida", T.Carga as "cdCarga", T.StatusCarga as "cdCargaStatus", T.Escolhida as "Escolhida"
from TravarEscolhaCarga(:pCdCarga, cast(:pCodigos as bigint[])) T
