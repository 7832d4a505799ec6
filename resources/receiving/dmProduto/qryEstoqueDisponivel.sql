select coalesce(sum(Ep.qtLote), 0) as "qtEstoque"
from tbEstoqueProducao Ep
inner join tbLote Lt on Lt.cdLote = Ep.cdLote
where Lt.cdProduto = :pCdProduto
