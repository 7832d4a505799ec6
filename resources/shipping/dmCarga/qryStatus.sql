-- The load's status with its row locked until the transaction ends. The row is locked on its
-- own and then named: a status changed by the step this one waited for is read as it now is
-- (locking it inside the join would drop the row whose status no longer joins the old name).
with Carga as (
  select Cg.cdCarga, Cg.cdCargaStatus
  from tbCarga Cg
  where Cg.cdCarga = :pCdCarga
  for update
)
select Cg.cdCargaStatus as "cdCargaStatus", St.nmCargaStatus as "nmCargaStatus"
from Carga Cg
join tbCargaStatus St on St.cdCargaStatus = Cg.cdCargaStatus
