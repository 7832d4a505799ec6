-- Only sectors that have addresses.
select Str.cdEnderecoSetor as "cdEnderecoSetor", Str.nmEnderecoSetor as "nmEnderecoSetor",
       Str.cdProdutoControle as "cdProdutoControle", Ctl.nmProdutoControle as "nmProdutoControle",
       Str.ExigirLote as "ExigirLote", Str.ControlSNGPC as "ControlSNGPC", Str.BeepLoteSNGPC as "BeepLoteSNGPC"
from tbEnderecoSetor Str
inner join tbProdutoControle Ctl on Ctl.cdProdutoControle = Str.cdProdutoControle
where cast(Str.cdEnderecoSetor as text) like :pCdEnderecoSetor
  and Str.nmEnderecoSetor ilike :pNmEnderecoSetor
  and exists (select 1 from tbEndereco Edr
              where Edr.cdEnderecoSetor = Str.cdEnderecoSetor
                and cast(Edr.cdEnderecoTipo as text) like :pCdEnderecoTipo)
