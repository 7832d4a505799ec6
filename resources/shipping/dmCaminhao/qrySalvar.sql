with Novo as (
  insert into tbTransportadoraCaminhao (cdCaminhao, nmCaminhao, Placa, Altura, Largura, Comprimento, Volume,
                                        Aproveitamento, Capacidade, cdCaminhaoStatus, cdTransportadora)
  select ProximoCodigo('tbTransportadoraCaminhao', 'cdCaminhao'), left(:pNmCaminhao, 255), left(:pPlaca, 255),
         :pAltura, :pLargura, :pComprimento, :pVolume, :pAproveitamento, :pCapacidade, :pCdCaminhaoStatus,
         :pCdTransportadora
  where :pCdCaminhao = 0
  returning cdCaminhao
), Alterado as (
  update tbTransportadoraCaminhao
     set nmCaminhao = left(:pNmCaminhao, 255), Placa = left(:pPlaca, 255), Altura = :pAltura,
         Largura = :pLargura, Comprimento = :pComprimento, Volume = :pVolume,
         Aproveitamento = :pAproveitamento, Capacidade = :pCapacidade,
         cdCaminhaoStatus = :pCdCaminhaoStatus, cdTransportadora = :pCdTransportadora
   where cdCaminhao = :pCdCaminhao and :pCdCaminhao <> 0
  returning cdCaminhao
)
select cdCaminhao as "cdCaminhao" from Novo
union all
select cdCaminhao from Alterado
