select Cmn.cdCaminhao as "cdCaminhao", Cmn.nmCaminhao as "nmCaminhao", Cmn.Placa as "Placa",
       Cmn.Altura as "Altura", Cmn.Largura as "Largura", Cmn.Comprimento as "Comprimento",
       Cmn.Volume as "Volume", Cmn.Aproveitamento as "Aproveitamento", Cmn.Capacidade as "Capacidade",
       Cmn.cdCaminhaoStatus as "cdCaminhaoStatus", St.nmCaminhaoStatus as "nmCaminhaoStatus",
       Cmn.cdTransportadora as "cdTransportadora"
from tbTransportadoraCaminhao Cmn
join tbTransportadoraCaminhaoStatus St on St.cdCaminhaoStatus = Cmn.cdCaminhaoStatus
where Cmn.cdCaminhao = :pCdCaminhao
