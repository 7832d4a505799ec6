select Rt.cdRota as "cdRota", Rt.nmRota as "nmRota", Rt.cdRotaStatus as "cdRotaStatus", St.nmRotaStatus as "nmRotaStatus"
from tbRota Rt
join tbRotaStatus St on St.cdRotaStatus = Rt.cdRotaStatus
where cast(Rt.cdRota as text) like left(:pCdRota, 255)
  and Rt.nmRota ilike :pNmRota
  and cast(Rt.cdRotaStatus as text) like left(:pCdRotaStatus, 255)
order by Rt.cdRota
