-- Stock query of the handheld terminal: the address stock and the address reservations of the
-- product (by code or EAN) or at the address, and the product's waiting stock (address
-- "99999999"; every waiting batch when the product is "0" and no address is given), per
-- address, batch and product. Only addresses known to tbEndereco.
with Linhas as (
  select Edr.nmEndereco, Ep.cdLote, Ep.qtLote, 0 as qtReservada, Ep.dtEntrada
  from tbEstoqueProducao Ep
  inner join tbEndereco Edr on Edr.cdEndereco = Ep.cdEndereco
  inner join tbLote Lt on Lt.cdLote = Ep.cdLote
  where cast(Lt.cdProduto as text) = :pCdProduto
     or Edr.nmEndereco = :pEndereco
     or exists (select 1 from tbProdutoEAN E where E.cdProduto = Lt.cdProduto and E.nmEAN = :pCdProduto)
  union all
  select Edr.nmEndereco, R.cdLote, 0, R.qtReservada, null
  from tbEstoqueReserva R
  inner join tbEndereco Edr on Edr.cdEndereco = R.cdEndereco
  inner join tbLote Lt on Lt.cdLote = R.cdLote
  where R.cdEstoqueTipo = 4
    and (cast(Lt.cdProduto as text) = :pCdProduto
         or Edr.nmEndereco = :pEndereco
         or exists (select 1 from tbProdutoEAN E where E.cdProduto = Lt.cdProduto and E.nmEAN = :pCdProduto))
  union all
  select '99999999', Ew.cdLote, Ew.qtLote, 0, Ew.dtEntrada
  from tbEstoqueEspera Ew
  inner join tbLote Lt on Lt.cdLote = Ew.cdLote
  where cast(Lt.cdProduto as text) = :pCdProduto
     or exists (select 1 from tbProdutoEAN E where E.cdProduto = Lt.cdProduto and E.nmEAN = :pCdProduto)
     or (:pCdProduto = '0' and :pEndereco = '')
)
select L.nmEndereco as "NmEndereco", Tip.nmEnderecoTipo as "NmEnderecoTipo", Prd.nmEnderecoSetor as "NmEnderecoSetor",
       Lt.cdProduto as "CdProduto", Prd.nmProduto as "NmProduto", Prd.nmEndereco as "NmPicking", L.cdLote as "CdLote",
       Lt.nmLote as "NmLote", Lt.dtFabricacao as "dtFabricacao", Lt.dtVencimento as "dtVencimento",
       sum(L.qtLote) as "QtLote", sum(L.qtReservada) as "QtReservada", max(L.dtEntrada) as "DtEntrada"
from Linhas L
inner join tbEndereco Edr on Edr.nmEndereco = L.nmEndereco
left join tbEnderecoTipo Tip on Tip.cdEnderecoTipo = Edr.cdEnderecoTipo
inner join tbLote Lt on Lt.cdLote = L.cdLote
inner join vwProduto Prd on Prd.cdProduto = Lt.cdProduto
group by L.nmEndereco, Tip.nmEnderecoTipo, Prd.nmEnderecoSetor, Lt.cdProduto, Prd.nmProduto, Prd.nmEndereco, L.cdLote,
         Lt.nmLote, Lt.dtFabricacao, Lt.dtVencimento
order by L.nmEndereco, Lt.dtVencimento, Lt.nmLote
