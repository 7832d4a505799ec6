select cdProdutoControle as "cdProdutoControle", nmProdutoControle as "nmProdutoControle"
from tbProdutoControle
