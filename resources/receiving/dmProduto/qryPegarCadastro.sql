-- The product's record as the catalogue maintenance shows it, matched as qryPegarProduto.
select Prd.cdProduto as "cdProduto", Prd.nmProduto as "nmProduto", Prd.Embalagem as "Embalagem", Prd.Altura as "Altura",
       Prd.Largura as "Largura", Prd.Comprimento as "Comprimento", Prd.Volume as "Volume", Prd.Peso as "Peso",
       Prd.Liquido as "Liquido", Prd.EstoqueMinimo as "EstoqueMinimo", Prd.EstoqueMaximo as "EstoqueMaximo",
       Prd.ValidadeMinimaEntrada as "ValidadeMinimaEntrada", Prd.ValidadeMinimaSaida as "ValidadeMinimaSaida",
       (select P.nmEAN from tbProdutoEAN P where P.cdProduto = Prd.cdProduto and P.Principal = 1
        order by P.CdEan desc limit 1) as "nmEAN",
       coalesce(Ean.qtEAN, 1) as "qtEAN", coalesce(Str.ControlSNGPC, 0) as "ControlSNGPC",
       Fab.cdFabricante as "cdFabricante", Fab.nmFabricante as "nmFabricante",
       Ctl.cdProdutoControle as "cdProdutoControle", Ctl.nmProdutoControle as "nmProdutoControle",
       coalesce(Edr.cdEndereco, 0) as "cdEndereco", coalesce(Edr.nmEndereco, '') as "nmEndereco"
from tbProduto Prd
inner join tbFabricante Fab on Fab.cdFabricante = Prd.cdFabricante
inner join tbProdutoControle Ctl on Ctl.cdProdutoControle = Prd.cdProdutoControle
left join tbEndereco Edr on Edr.cdEndereco = Prd.cdEndereco
left join tbEnderecoSetor Str on Str.cdEnderecoSetor = Edr.cdEnderecoSetor
left join tbProdutoEAN Ean on Ean.cdProduto = Prd.cdProduto
where Prd.cdProduto = :pCdProduto
   or nullif(ltrim(Ean.nmEAN, '0'), '') = nullif(ltrim(:pEAN, '0'), '')
order by case when Prd.cdProduto = :pCdProduto then 0 else 1 end, Ean.CdEan
