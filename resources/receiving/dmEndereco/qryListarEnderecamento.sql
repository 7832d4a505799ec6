-- Picking addresses of the sectors; pStatus 1: only free ones (no product), 2: only occupied
-- ones. Cubage in cubic metres.
with Cb as (
  select Ep.cdEndereco, sum(Ep.qtLote) as Estoque, sum(cast(Prd.Volume as bigint) * Ep.qtLote) as Volume
  from tbEstoqueProducao Ep
  join tbLote Lt on Lt.cdLote = Ep.cdLote
  join tbProduto Prd on Prd.cdProduto = Lt.cdProduto
  group by Ep.cdEndereco
)
select Edr.nmEndereco as "nmEndereco", Str.nmEnderecoSetor as "nmEnderecoSetor", Prd.cdProduto as "cdProduto",
       Prd.nmProduto as "nmProduto", coalesce(Edr.Status, 0) as "Status", coalesce(Cb.Estoque, 0) as "estoque",
       cast(round(cast(coalesce(Cb.Volume, 0) as numeric) / 1000000, 6) as numeric(16, 6)) as "Volume m3",
       coalesce(Edr.Status, 0) as "status_1"
from tbEndereco Edr
inner join tbEnderecoSetor Str on Str.cdEnderecoSetor = Edr.cdEnderecoSetor
left join tbProduto Prd on Prd.cdEndereco = Edr.cdEndereco
left join Cb on Cb.cdEndereco = Edr.cdEndereco
where Edr.cdEnderecoTipo = 1
  and cast(Edr.cdEnderecoSetor as text) like :pCdEnderecoSetor
  and (:pStatus <> 1 or Prd.cdProduto is null)
  and (:pStatus <> 2 or Prd.cdProduto is not null)
order by Edr.nmEndereco
