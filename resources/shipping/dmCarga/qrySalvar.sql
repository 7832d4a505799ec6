with Novo as (
  insert into tbCarga (cdCarga, cdCargaStatus, cdRota, cdMotorista, cdCaminhao, dtInicial, dtFinal)
  select ProximoCodigo('tbCarga', 'cdCarga'), 1, :pCdRota, :pCdMotorista, :pCdCaminhao,
         cast(:pDtInicial as timestamp), cast(:pDtFinal as timestamp)
  where :pCdCarga = 0
  returning cdCarga
), Alterado as (
  update tbCarga
  set cdRota = :pCdRota, cdMotorista = :pCdMotorista, cdCaminhao = :pCdCaminhao,
      dtInicial = cast(:pDtInicial as timestamp), dtFinal = cast(:pDtFinal as timestamp)
  where cdCarga = :pCdCarga and :pCdCarga <> 0
  returning cdCarga
)
select cdCarga as "cdCarga" from Novo
union all
select cdCarga from Alterado
