select cdCarga as "cdCarga", cdCargaStatus as "cdCargaStatus", nmCargaStatus as "nmCargaStatus",
       cdRota as "cdRota", nmRota as "nmRota", cdMotorista as "cdMotorista", nmMotorista as "nmMotorista",
       cdCaminhao as "cdCaminhao", nmCaminhao as "nmCaminhao", Placa as "Placa",
       cdTransportadora as "cdTransportadora", nmTransportadora as "nmTransportadora",
       qtSaidas as "qtSaidas", qtVolumes as "qtVolumes", dtInicial as "dtInicial", dtFinal as "dtFinal",
       round(VolumeCarga / 1000000.0, 3) as "VolumeCarga", round(PesoCarga / 1000.0, 3) as "PesoCarga",
       round(VolumeCaminhao / 1000000.0, 3) as "VolumeCaminhao", round(CapacidadeCaminhao / 1000.0, 3) as "CapacidadeCaminhao"
from vwCargaResumoReferencia
where cast(cdCarga as text) like :pCdCarga
  and cast(cdRota as text) like :pCdRota
  and Placa ilike :pPlaca
  and (cast(cdMotorista as text) like :pMotorista or nmMotorista ilike '%' || :pMotorista || '%')
  and (cast(cdCaminhao as text) like :pCaminhao or nmCaminhao ilike '%' || :pCaminhao || '%')
  and (cast(cdTransportadora as text) like :pTransportadora or nmTransportadora ilike '%' || :pTransportadora || '%')
  and (:PCdStatus = 0 or cdCargaStatus = :PCdStatus)
-- The date condition keeps its place on line 54 (0-based), where the search has always had it.
--
--
--
--
--
--
--
--
--
--
--
--
--
--
--
--
--
--
--
--
--
--
--
--
--
--
--
--
--
--
--
--
--
--
--
--
--
--
  and (cast(:pDtCarga as date) is null or cast(:pDtCarga as date) between dtInicial and dtFinal)
order by cdCarga
