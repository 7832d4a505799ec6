select Rt.cdRota as "cdRota", Rt.nmRota as "nmRota", Rt.cdRotaStatus as "cdRotaStatus", St.nmRotaStatus as "nmRotaStatus",
       Rt.cdCaixaTipo as "cdCaixaTipo", Rt.cdMotorista as "cdMotorista", Rt.cdCaminhao as "cdCaminhao"
from tbRota Rt
join tbRotaStatus St on St.cdRotaStatus = Rt.cdRotaStatus
where Rt.cdRota = :pCdRota
