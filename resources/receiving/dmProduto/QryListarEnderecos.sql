-- Where the product lies: its address stock, its address reservations (a reservation without
-- address at "99999999") and its waiting stock (at "99999999"), per batch, address and type.
with Linhas as (
  select Ep.cdLote, Edr.nmEndereco as Localizacao, Ep.qtLote as Quantidade, 0 as QtReservada, Ep.dtEntrada
  from tbEstoqueProducao Ep
  inner join tbEndereco Edr on Edr.cdEndereco = Ep.cdEndereco
  inner join tbLote Lt on Lt.cdLote = Ep.cdLote
  where Lt.cdProduto = :pCod_Prod
  union all
  select R.cdLote, coalesce(Edr.nmEndereco, '99999999'), 0, R.qtReservada, null
  from tbEstoqueReserva R
  left join tbEndereco Edr on Edr.cdEndereco = R.cdEndereco
  inner join tbLote Lt on Lt.cdLote = R.cdLote
  where R.cdEstoqueTipo = 4 and Lt.cdProduto = :pCod_Prod
  union all
  select Ew.cdLote, '99999999', Ew.qtLote, 0, Ew.dtEntrada
  from tbEstoqueEspera Ew
  inner join tbLote Lt on Lt.cdLote = Ew.cdLote
  where Lt.cdProduto = :pCod_Prod
)
select Lt.cdProduto as "CdProduto", Lt.nmLote as "Lote", L.Localizacao as "Localizacao",
       cast(left(Tip.nmEnderecoTipo, 8) as varchar(8)) as "Tipo", sum(L.Quantidade) as "Quantidade",
       sum(L.QtReservada) as "QtReservada", sum(L.Quantidade) - sum(L.QtReservada) as "Saldo",
       Lt.dtFabricacao as "dtFabricacao", Lt.dtVencimento as "dtVencimento", max(L.dtEntrada) as "Entrada"
from Linhas L
inner join tbEndereco Edr on Edr.nmEndereco = L.Localizacao
inner join tbEnderecoTipo Tip on Tip.cdEnderecoTipo = Edr.cdEnderecoTipo
inner join tbLote Lt on Lt.cdLote = L.cdLote
inner join tbProduto Prd on Prd.cdProduto = Lt.cdProduto
group by Lt.cdProduto, Lt.nmLote, L.Localizacao, Tip.nmEnderecoTipo, Lt.dtFabricacao, Lt.dtVencimento
order by Lt.cdProduto, Lt.dtVencimento, max(L.dtEntrada) desc nulls last
