select Cg.cdCarga as "cdCarga", Cg.dtInicial as "dtInicial", Cg.dtFinal as "dtFinal", Cg.dtExpedicao as "dtExpedicao",
       Cg.cdCargaStatus as "cdCargaStatus", St.nmCargaStatus as "nmCargaStatus", Cg.cdRota as "cdRota",
       Cg.cdMotorista as "cdMotorista", Cg.cdCaminhao as "cdCaminhao", Cg.VolumeCaminhao as "VolumeCaminhao",
       Cg.CapacidadeCaminhao as "CapacidadeCaminhao", Cg.VolumeCarga as "VolumeCarga", Cg.PesoCarga as "PesoCarga"
from tbCarga Cg
join tbCargaStatus St on St.cdCargaStatus = Cg.cdCargaStatus
where Cg.cdCarga = :pCdCarga
