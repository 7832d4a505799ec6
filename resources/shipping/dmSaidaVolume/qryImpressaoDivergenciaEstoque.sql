-- A product's batches at pallet addresses (Ordem 1, with the pallet mask) and, when the
-- parameter saiBuscarAreaEspera is 1, in the waiting area (Ordem 2, named as its stock type).
with Parametro as (
  select coalesce((select vlParametro from tbParametro where lower(nmParametro) = lower('endMascaraPallet')), '') as MascaraPallet,
         (select vlParametro from tbParametro where lower(nmParametro) = lower('saiBuscarAreaEspera')) as BuscarEspera
)
select Lot.nmLote as "nmLote", Lot.dtVencimento as "dtVencimento", Ep.qtLote as "qtLote", Ep.dtEntrada as "dtEntrada",
       Edr.nmEndereco::text as "nmEndereco", Par.MascaraPallet::text as "MascaraPallet", 1 as "Ordem"
from tbLote Lot
join tbEstoqueProducao Ep on Ep.cdLote = Lot.cdLote
join tbEndereco Edr on Edr.cdEndereco = Ep.cdEndereco and Edr.cdEnderecoTipo = 2
cross join Parametro Par
where Lot.cdProduto = :pCdProduto
union all
select Lot.nmLote, Lot.dtVencimento, Ee.qtLote, Ee.dtEntrada, Et.nmEstoqueTipo, '', 2
from tbLote Lot
join tbEstoqueEspera Ee on Ee.cdLote = Lot.cdLote
join tbEstoqueTipo Et on Et.cdEstoqueTipo = 1
where Lot.cdProduto = :pCdProduto
  and (select BuscarEspera from Parametro) = '1'
order by 7, 2, 5, 1
