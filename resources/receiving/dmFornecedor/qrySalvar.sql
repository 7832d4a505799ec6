with Antigo as (
  select ValidadeMinima from tbFornecedor where cdFornecedor = :pCdFornecedor
), Fornecedor as (
  update tbFornecedor set ValidadeMinima = :pValidadeMinima
   where cdFornecedor = :pCdFornecedor
  returning cdFornecedor
), Produtos as (
  update tbProduto P set ValidadeMinimaEntrada = :pValidadeMinima
   where (P.ValidadeMinimaEntrada is null or P.ValidadeMinimaEntrada = (select ValidadeMinima from Antigo))
     and exists (select 1 from tbEntradaProduto EP join tbEntrada E on E.cdEntrada = EP.cdEntrada
                  where EP.cdProduto = P.cdProduto and E.cdFornecedor = :pCdFornecedor)
  returning P.cdProduto
)
select cdFornecedor as "cdFornecedor" from Fornecedor
