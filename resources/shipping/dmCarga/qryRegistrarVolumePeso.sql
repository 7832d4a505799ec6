update tbCarga Cg
set VolumeCaminhao = coalesce((select round(T.Volume * T.Aproveitamento / 100.0) from tbTransportadoraCaminhao T
                               where T.cdCaminhao = Cg.cdCaminhao), 0),
    CapacidadeCaminhao = coalesce((select T.Capacidade from tbTransportadoraCaminhao T
                                   where T.cdCaminhao = Cg.cdCaminhao), 0),
    VolumeCarga = M.Volume,
    PesoCarga = M.Peso
from (
  select coalesce(round(sum(Vm.Volume)), 0) as Volume, coalesce(round(sum(Vm.Peso)), 0) as Peso
  from tbSaida S
  join vwSaidaVolumeMedida Vm on Vm.cdSaida = S.cdSaida and Vm.cdVolumeStatus <> 11
  where S.cdCarga = :pCdCarga
) M
where Cg.cdCarga = :pCdCarga
