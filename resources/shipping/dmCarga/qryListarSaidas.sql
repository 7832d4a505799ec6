select 1 as "Ativo", S.cdSaida as "cdSaida", S.dtSaida as "dtSaida", S.nrDocumento as "nrDocumento",
       S.cdCliente as "cdCliente", Cl.nmCliente as "nmCliente", Cl.cdRota as "cdRota", M.qtVolumes as "QtVolumes",
       round(M.Volume / 1000000, 6) as "Volume", round(M.Peso / 1000, 3) as "Peso"
from tbSaida S
join tbCliente Cl on Cl.cdCliente = S.cdCliente
cross join lateral (
  select count(*) as qtVolumes, count(*) filter (where Vm.qtLinhas > 0) as qtComLinhas,
         coalesce(sum(Vm.Volume), 0) as Volume, coalesce(sum(Vm.Peso), 0) as Peso
  from vwSaidaVolumeMedida Vm
  where Vm.cdSaida = S.cdSaida and Vm.cdVolumeStatus <> 11
) M
where S.cdCarga = :pCdCarga and M.qtComLinhas > 0
order by S.cdSaida
