select cdProdutoControle as "CdProdutoControle", nmProdutoControle as "NmProdutoControle"
from tbProdutoControle
where cdProdutoControle = :pCdProdutoControle
