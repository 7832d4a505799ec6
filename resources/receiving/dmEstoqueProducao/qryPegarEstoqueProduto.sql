select coalesce(sum(Ep.qtLote), 0) as "qtEstoque"
from tbEstoqueProducao Ep
inner join tbLote Lt on Lt.cdLote = Ep.cdLote
inner join tbEndereco Edr on Edr.cdEndereco = Ep.cdEndereco
where Lt.cdProduto = :pCdProduto
  and Edr.nmEndereco = :pNmEndereco
