-- Type rule: 1 or 2 that type; 3 or more every type below it. Status 3: any. Pick use: "T"
-- any, "O" with a product, "D" without. Sectors: the list given (empty: every sector).
select Edr.cdEndereco as "CdEndereco", Edr.nmEndereco as "nmEndereco", Prd.cdProduto as "cdProduto",
       Prd.nmProduto as "nmProduto", Edr.Volume as "Volume", Tip.Mascara as "Mascara",
       coalesce(Edr.Status, 0) as "Status", Tip.nmEnderecoTipo as "nmEnderecoTipo", Str.nmEnderecoSetor as "nmEnderecoSetor",
       case when exists (select 1 from tbEstoqueProducao Ep where Ep.cdEndereco = Edr.cdEndereco) then 1 else 0 end as "Estoque",
       coalesce(Edr.Status, 0) as "Status_1"
from tbEndereco Edr
inner join tbEnderecoTipo Tip on Tip.cdEnderecoTipo = Edr.cdEnderecoTipo
left join tbEnderecoSetor Str on Str.cdEnderecoSetor = Edr.cdEnderecoSetor
left join tbProduto Prd on Prd.cdEndereco = Edr.cdEndereco
where Edr.nmEndereco between :pEndInicial and :pEndFinal
  and ((:pCdEnderecoTipo in (1, 2) and Edr.cdEnderecoTipo = :pCdEnderecoTipo)
       or (:pCdEnderecoTipo > 2 and Edr.cdEnderecoTipo < :pCdEnderecoTipo))
  and (:pStatus = 3 or coalesce(Edr.Status, 0) = :pStatus)
  and (:pPickUse = 'T' or (:pPickUse = 'O' and Prd.cdProduto is not null) or (:pPickUse = 'D' and Prd.cdProduto is null))
  and (cardinality(:pSetores::int[]) = 0 or Edr.cdEnderecoSetor = any(:pSetores::int[]))
order by Edr.nmEndereco
