-- Each sector once; the address join only filters by address type (a sector without
-- addresses is listed while the type filter is "%").
select Str.cdEnderecoSetor as "cdEnderecoSetor", Str.nmEnderecoSetor as "nmEnderecoSetor",
       Str.cdProdutoControle as "cdProdutoControle", Ctl.nmProdutoControle as "nmProdutoControle",
       Str.ExigirLote as "ExigirLote", Str.SeparacaoConf as "SeparacaoConf",
       Str.ControlSNGPC as "ControlSNGPC", Str.BeepLoteSNGPC as "BeepLoteSNGPC"
from tbEnderecoSetor Str
inner join tbProdutoControle Ctl on Ctl.cdProdutoControle = Str.cdProdutoControle
where (:pCdEnderecoSetor = '%' or cast(Str.cdEnderecoSetor as text) like :pCdEnderecoSetor)
  and (:pNmEnderecoSetor = '%' or Str.nmEnderecoSetor ilike :pNmEnderecoSetor)
  and (:pCdEnderecoTipo = '%'
       or exists (select 1 from tbEndereco Edr
                  where Edr.cdEnderecoSetor = Str.cdEnderecoSetor
                    and cast(Edr.cdEnderecoTipo as text) like :pCdEnderecoTipo))
