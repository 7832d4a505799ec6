select case when sai.cdCarga = :pCdCarga then 1 else 0 end as "Ativo", sai.cdSaida as "cdSaida",
       sai.dtSaida as "dtSaida", sai.nrDocumento as "nrDocumento", sai.cdCliente as "cdCliente",
       cli.nmCliente as "nmCliente", cli.cdRota as "cdRota", med.qtVolumes as "qtVolumes",
       round(med.Volume / 1000000, 6) as "Volume", round(med.Peso / 1000, 3) as "Peso"
from tbSaida sai
join tbCliente cli on cli.cdCliente = sai.cdCliente
cross join lateral (
  select count(*) as qtVolumes, coalesce(sum(vm.Volume), 0) as Volume, coalesce(sum(vm.Peso), 0) as Peso
  from vwSaidaVolumeMedida vm
  where vm.cdSaida = sai.cdSaida and vm.cdVolumeStatus <> 11 and vm.qtLinhas > 0
) med
where sai.cdSaidaStatus in (4, 5)
  and sai.dtSaida between cast(:pDtInicial as timestamp) and cast(:pDtFinal as timestamp)
  and (coalesce(sai.cdCarga, 0) = 0 or sai.cdCarga = :pCdCarga)
  and med.qtVolumes > 0
-- The clients, types and sectors chosen keep their place on line 37 (0-based), where the
-- filter has always had them; an empty list of types or sectors takes part in no selection.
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
  and sai.cdCliente = any(cast(:pClientes as integer[])) and (cardinality(cast(:pTipos as integer[])) = 0 or sai.cdSaidaTipo = any(cast(:pTipos as integer[]))) and exists (select 1 from tbSaidaProduto itm join tbProduto prd on prd.cdProduto = itm.cdProduto left join tbEndereco edr on edr.cdEndereco = prd.cdEndereco where itm.cdSaida = sai.cdSaida and (cardinality(cast(:pSetores as integer[])) = 0 or edr.cdEnderecoSetor = any(cast(:pSetores as integer[]))))
order by sai.dtSaida, sai.cdSaida
