-- Unblocked addresses; Estoque 1 when the address holds stock. pSemEstoque 1: only the
-- addresses without stock.
select XX.*
from (select E.cdEndereco as "CdEndereco", E.nmEndereco as "NmEndereco", E.cdEnderecoSetor as "CdEnderecoSetor",
             E.nmEnderecoSetor as "NmEnderecoSetor", E.nmEnderecoTipo as "NmEnderecoTipo",
             case when exists (select 1 from tbEstoqueProducao Ep where Ep.cdEndereco = E.cdEndereco) then 1 else 0 end
               as "Estoque"
      from vEndereco E
      where coalesce(E.Status, 0) = 0
        and (cardinality(:pSetores::int[]) = 0 or E.cdEnderecoSetor = any(:pSetores::int[]))
        and (:pCdEnderecoTipo = 0 or E.cdEnderecoTipo = :pCdEnderecoTipo)) as XX
where (:pSemEstoque = 0 or XX."Estoque" = 0)
order by XX."NmEndereco"
