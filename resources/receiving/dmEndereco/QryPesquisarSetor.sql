select Edr.cdEndereco as "cdEndereco", Edr.nmEndereco as "nmEndereco", Edr.cdEnderecoRua as "cdEnderecoRua",
       Rua.nmEnderecoRua as "nmEnderecoRua", Edr.cdEnderecoSetor as "cdEnderecoSetor", Str.nmEnderecoSetor as "nmEnderecoSetor",
       Str.cdProdutoControle as "cdProdutoControle", Ctl.nmProdutoControle as "nmProdutoControle",
       Edr.cdEnderecoTipo as "cdEnderecoTipo", Tip.nmEnderecoTipo as "nmEnderecoTipo"
from tbEndereco Edr
inner join tbEnderecoRua Rua on Rua.cdEnderecoRua = Edr.cdEnderecoRua
inner join tbEnderecoSetor Str on Str.cdEnderecoSetor = Edr.cdEnderecoSetor
inner join tbProdutoControle Ctl on Ctl.cdProdutoControle = Str.cdProdutoControle
inner join tbEnderecoTipo Tip on Tip.cdEnderecoTipo = Edr.cdEnderecoTipo
where Edr.cdEnderecoSetor = :pCdEnderecoSetor
  and (Edr.cdEndereco = :pCdEndereco or Edr.nmEndereco like :pNmEndereco)
order by Edr.nmEndereco
