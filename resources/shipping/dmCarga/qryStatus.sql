select Cg.cdCargaStatus as "cdCargaStatus", St.nmCargaStatus as "nmCargaStatus"
from tbCarga Cg
join tbCargaStatus St on St.cdCargaStatus = Cg.cdCargaStatus
where Cg.cdCarga = :pCdCarga
for update of Cg
