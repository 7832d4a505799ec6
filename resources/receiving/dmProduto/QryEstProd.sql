-- The product's stock at the addresses plus in the waiting area, and its cross-docking stock.
select coalesce((select sum(Ep.qtLote) from tbEstoqueProducao Ep
                 inner join tbLote Lt on Lt.cdLote = Ep.cdLote where Lt.cdProduto = :pCdProduto), 0)
       + coalesce((select sum(Ew.qtLote) from tbEstoqueEspera Ew
                   inner join tbLote Lt on Lt.cdLote = Ew.cdLote where Lt.cdProduto = :pCdProduto), 0) as "QtdEstoque",
       coalesce((select sum(Cd.qtLote) from tbEstoqueCrossDocking Cd
                 inner join tbLote Lt on Lt.cdLote = Cd.cdLote where Lt.cdProduto = :pCdProduto), 0) as "QtdCrosDocking"
