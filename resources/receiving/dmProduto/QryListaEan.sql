-- Up to ten EANs per product (EAN01 the one with the highest CdEan); products without EAN
-- are absent. Product 0: every product; control type 0: every type; an empty sector list:
-- every sector. Ordered by name when pOrdem is not 0, else by code.
with E as (
  select Ean.cdProduto, Ean.nmEAN, row_number() over (partition by Ean.cdProduto order by Ean.CdEan desc) as N
  from tbProdutoEAN Ean
)
select P.cdProduto as "CdProduto", P.nmProduto as "NmProduto", P.Embalagem as "Embalagem", P.Altura as "Altura",
       P.Largura as "Largura", P.Comprimento as "Comprimento", P.Volume as "Volume", P.Peso as "Peso",
       P.nmFabricante as "NmFabricante", P.nmEnderecoSetor as "NmEnderecoSetor", P.nmProdutoControle as "NmProdutoControle",
       max(E.nmEAN) filter (where E.N = 1) as "EAN01",
       max(E.nmEAN) filter (where E.N = 2) as "EAN02",
       max(E.nmEAN) filter (where E.N = 3) as "EAN03",
       max(E.nmEAN) filter (where E.N = 4) as "EAN04",
       max(E.nmEAN) filter (where E.N = 5) as "EAN05",
       max(E.nmEAN) filter (where E.N = 6) as "EAN06",
       max(E.nmEAN) filter (where E.N = 7) as "EAN07",
       max(E.nmEAN) filter (where E.N = 8) as "EAN08",
       max(E.nmEAN) filter (where E.N = 9) as "EAN09",
       max(E.nmEAN) filter (where E.N = 10) as "EAN10"
from vwProduto P
inner join E on E.cdProduto = P.cdProduto and E.N <= 10
where (:pCdProduto = 0 or P.cdProduto = :pCdProduto)
  and (:pCdProdutoControle = 0 or P.cdProdutoControle = :pCdProdutoControle)
  and (cardinality(:pSetores::int[]) = 0 or P.cdEnderecoSetor = any(:pSetores::int[]))
group by P.cdProduto, P.nmProduto, P.Embalagem, P.Altura, P.Largura, P.Comprimento, P.Volume, P.Peso, P.nmFabricante,
         P.nmEnderecoSetor, P.nmProdutoControle
order by case when :pOrdem <> 0 then P.nmProduto end, P.cdProduto
