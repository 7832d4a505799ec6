-- Address stock per address and batch, with the address's reservations of the batch.
select Edr.nmEndereco as "nmEndereco", Tip.nmEnderecoTipo as "NmEnderecoTipo", Str.nmEnderecoSetor as "nmEnderecoSetor",
       Lt.cdProduto as "cdProduto", Prd.nmProduto as "nmProduto", Lt.cdLote as "cdLote", Lt.nmLote as "nmLote",
       Lt.dtFabricacao as "dtFabricacao", Lt.dtVencimento as "dtVencimento", Ep.qtLote as "qtLote",
       coalesce((select sum(R.qtReservada) from tbEstoqueReserva R
                 where R.cdLote = Ep.cdLote and R.cdEndereco = Ep.cdEndereco and R.cdEstoqueTipo = 4), 0) as "qtReservada",
       Ep.dtEntrada as "dtEntrada"
from tbEstoqueProducao Ep
inner join tbEndereco Edr on Edr.cdEndereco = Ep.cdEndereco
inner join tbEnderecoTipo Tip on Tip.cdEnderecoTipo = Edr.cdEnderecoTipo
left join tbEnderecoSetor Str on Str.cdEnderecoSetor = Edr.cdEnderecoSetor
inner join tbLote Lt on Lt.cdLote = Ep.cdLote
inner join tbProduto Prd on Prd.cdProduto = Lt.cdProduto
where cast(Lt.cdProduto as text) like :pCdProduto
  and Lt.nmLote ilike :pNmLote
  and Edr.nmEndereco between :pEndInicial and :pEndFinal
  and coalesce(cast(Edr.cdEnderecoSetor as text), '') like :pCdEnderecoSetor
order by Edr.nmEndereco, Prd.nmProduto, Lt.dtVencimento
