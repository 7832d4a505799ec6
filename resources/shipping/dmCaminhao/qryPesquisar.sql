select Cmn.cdCaminhao as "cdCaminhao", Cmn.nmCaminhao as "nmCaminhao", Cmn.Placa as "Placa",
       ((Cmn.Volume * Cmn.Aproveitamento) / 100) as "Volume", Cmn.Capacidade as "Capacidade",
       Cmn.cdCaminhaoStatus as "cdCaminhaoStatus", St.nmCaminhaoStatus as "nmCaminhaoStatus",
       Cmn.cdTransportadora as "cdTransportadora", Tr.nmTransportadora as "nmTransportadora"
from tbTransportadoraCaminhao Cmn
join tbTransportadoraCaminhaoStatus St on St.cdCaminhaoStatus = Cmn.cdCaminhaoStatus
join tbTransportadora Tr on Tr.cdTransportadora = Cmn.cdTransportadora
where cast(Cmn.cdCaminhao as text) like left(:pCdCaminhao, 255)
  and Cmn.nmCaminhao ilike :pNmCaminhao
  and Cmn.Placa ilike :pPlaca
  and cast(Cmn.cdCaminhaoStatus as text) like left(:pCdCaminhaoStatus, 255)
  and cast(Cmn.cdTransportadora as text) like left(:pCdTransportadora, 255)
order by Cmn.cdCaminhao
