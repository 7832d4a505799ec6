select Lcr.nrLacre as "nrLacre"
from tbSaidaVolumeLacre Lcr
where Lcr.cdVolume = :pCdVolume
order by Lcr.nrLacre
