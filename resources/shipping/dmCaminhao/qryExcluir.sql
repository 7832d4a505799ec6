delete from tbTransportadoraCaminhao where cdCaminhao = :pCdCaminhao
