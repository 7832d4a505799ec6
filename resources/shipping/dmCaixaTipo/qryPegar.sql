select Ct.cdCaixaTipo as "cdCaixaTipo", Ct.nmCaixaTipo as "nmCaixaTipo", Ct.Altura as "Altura",
       Ct.Largura as "Largura", Ct.Comprimento as "Comprimento", Ct.Volume as "Volume",
       Ct.Aproveitamento as "Aproveitamento", Ct.Peso as "Peso", Ct.Capacidade as "Capacidade",
       Ct.qtLacre as "qtLacre", Ct.vlUnitario as "vlUnitario", Ct.Rastrear as "Rastrear",
       Ct.cdCaixaTipoStatus as "cdCaixaTipoStatus", St.nmCaixaTipoStatus as "nmCaixaTipoStatus"
from tbCaixaTipo Ct
join tbCaixaTipoStatus St on St.cdCaixaTipoStatus = Ct.cdCaixaTipoStatus
where Ct.cdCaixaTipo = :pCdCaixaTipo
