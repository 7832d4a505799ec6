-- Batches expiring between the two days (both whole), in the waiting area (shown by that
-- stock type's name) and at the addresses, of the products whose picking sector matches.
select 1 as "cdEstoqueTipo", Tp.nmEstoqueTipo as "nmEndereco", Prd.cdProduto as "cdProduto", Prd.nmProduto as "nmProduto",
       Lt.nmLote as "nmLote", Lt.dtVencimento as "dtVencimento", Ew.qtLote as "qtLote"
from tbEstoqueEspera Ew
inner join tbLote Lt on Lt.cdLote = Ew.cdLote
inner join vwProduto Prd on Prd.cdProduto = Lt.cdProduto
inner join tbEstoqueTipo Tp on Tp.cdEstoqueTipo = 1
where cast(Lt.dtVencimento as date) between cast(:pDataInicial as date) and cast(:pDataFinal as date)
  and cast(Prd.cdEnderecoSetor as text) like :pCdEnderecoSetor
union all
select 4, Edr.nmEndereco, Prd.cdProduto, Prd.nmProduto, Lt.nmLote, Lt.dtVencimento, Ep.qtLote
from tbEstoqueProducao Ep
inner join tbEndereco Edr on Edr.cdEndereco = Ep.cdEndereco
inner join tbLote Lt on Lt.cdLote = Ep.cdLote
inner join vwProduto Prd on Prd.cdProduto = Lt.cdProduto
where cast(Lt.dtVencimento as date) between cast(:pDataInicial as date) and cast(:pDataFinal as date)
  and cast(Prd.cdEnderecoSetor as text) like :pCdEnderecoSetor
order by 6, 4, 5
