-- Every address with the products of the legacy stock at it. Sectors: the list given (empty:
-- all); bounds: the stored codes given (empty: none); situation "O" only addresses holding
-- legacy stock, "D" only the others.
select TEnd.nmEndereco as "NmEndereco", Str.nmEnderecoSetor as "nmEnderecoSetor", Tip.nmEnderecoTipo as "NmEnderecoTIpo",
       Prd.cdProduto as "CdProduto", Prd.nmProduto as "NmProduto", coalesce(TEnd.Status, 0) as "Status",
       coalesce(sum(Est.Quantidade), 0) as "Estoque"
from tbEndereco TEnd
inner join tbEnderecoSetor Str on Str.cdEnderecoSetor = TEnd.cdEnderecoSetor
inner join tbEnderecoTipo Tip on Tip.cdEnderecoTipo = TEnd.cdEnderecoTipo
left join Estoque Est on Est.Localizacao = TEnd.nmEndereco
left join tbProduto Prd on Prd.cdProduto = Est.Cod_Prod
where (cardinality(:pSetores::int[]) = 0 or TEnd.cdEnderecoSetor = any(:pSetores::int[]))
  and (:pEnderecoInicial = '' or TEnd.nmEndereco >= :pEnderecoInicial)
  and (:pEnderecoFinal = '' or TEnd.nmEndereco <= :pEnderecoFinal)
  and (:pSituacao <> 'O' or Prd.nmProduto is not null)
  and (:pSituacao <> 'D' or Prd.nmProduto is null)
group by TEnd.nmEndereco, Str.nmEnderecoSetor, Tip.nmEnderecoTipo, Prd.cdProduto, Prd.nmProduto, TEnd.Status
order by TEnd.nmEndereco
