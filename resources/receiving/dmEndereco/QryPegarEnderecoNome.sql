-- Left joins: the fixed areas ("99999999", "88888888") have no street and no sector.
select Edr.cdEndereco as "cdEndereco", Edr.nmEndereco as "nmEndereco", Edr.cdEnderecoRua as "cdEnderecoRua",
       Rua.nmEnderecoRua as "nmEnderecoRua", Edr.cdEnderecoSetor as "cdEnderecoSetor", Str.nmEnderecoSetor as "nmEnderecoSetor",
       Str.cdProdutoControle as "cdProdutoControle", Ctl.nmProdutoControle as "nmProdutoControle",
       Edr.cdEnderecoTipo as "cdEnderecoTipo", Tip.nmEnderecoTipo as "nmEnderecoTipo", Edr.Status as "Status",
       Edr.Volume as "Volume"
from tbEndereco Edr
left join tbEnderecoRua Rua on Rua.cdEnderecoRua = Edr.cdEnderecoRua
left join tbEnderecoSetor Str on Str.cdEnderecoSetor = Edr.cdEnderecoSetor
left join tbProdutoControle Ctl on Ctl.cdProdutoControle = Str.cdProdutoControle
left join tbEnderecoTipo Tip on Tip.cdEnderecoTipo = Edr.cdEnderecoTipo
where Edr.nmEndereco like left(:pNmEndereco, 255)
order by Edr.nmEndereco
