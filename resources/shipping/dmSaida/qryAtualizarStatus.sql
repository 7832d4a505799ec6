-- Rolls the order's status up from its volumes (AtualizarStatusSaida, db/schema) and returns
-- the stored status with its name.
with Saida as (
  select AtualizarStatusSaida(:pCdSaida) as cdSaidaStatus
)
select St.cdSaidaStatus as "cdSaidaStatus", St.nmSaidaStatus as "nmSaidaStatus"
from Saida
join tbSaidaStatus St on St.cdSaidaStatus = Saida.cdSaidaStatus
