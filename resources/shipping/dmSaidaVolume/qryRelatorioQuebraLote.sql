-- The batch-controlled products of the volume served from more than one batch, one row per
-- batch line: its address (stock type 4) or stock type's name, the mask by the address's type,
-- the batch and the requested quantity as the pick list prints it.
with Parametro as (
  select coalesce((select vlParametro from tbParametro where lower(nmParametro) = lower('endMascaraPicking')), '') as MascaraPicking,
         coalesce((select vlParametro from tbParametro where lower(nmParametro) = lower('endMascaraPallet')), '') as MascaraPallet
), Quebra as (
  select Lot.cdProduto
  from tbSaidaVolumeLote Vl
  join tbLote Lot on Lot.cdLote = Vl.cdLote
  where Vl.cdVolume = :pCdVolume
  group by Lot.cdProduto
  having count(distinct Vl.cdLote) > 1
), Lote as (
  select Vl.cdLote, Vl.cdEstoqueTipo, Vl.cdEndereco, Vl.qtSolicitada, Lot.cdProduto, Lot.nmLote, Lot.dtVencimento
  from tbSaidaVolumeLote Vl
  join tbLote Lot on Lot.cdLote = Vl.cdLote
  where Vl.cdVolume = :pCdVolume and Lot.cdProduto in (select cdProduto from Quebra)
)
select case when L.cdEstoqueTipo = 4 then coalesce(Edr.nmEndereco, '') else Et.nmEstoqueTipo end as "nmEndereco",
       case Edr.cdEnderecoTipo when 1 then Par.MascaraPicking when 2 then Par.MascaraPallet else '' end as "endMascara",
       L.cdProduto as "cdProduto", Prd.nmProduto as "nmProduto", coalesce(Prd.nmEAN, '') as "nmEAN",
       L.nmLote as "nmLote", L.dtVencimento as "dtVencimento",
       TextoQuantidade(L.qtSolicitada, coalesce(Vp.qtEmbalagem, 1)) as "qtSolicitada"
from Lote L
join vwProduto Prd on Prd.cdProduto = L.cdProduto and Prd.cdProdutoControle = 1
cross join Parametro Par
left join tbSaidaVolumeProduto Vp on Vp.cdVolume = :pCdVolume and Vp.cdProduto = L.cdProduto
left join tbEstoqueTipo Et on Et.cdEstoqueTipo = L.cdEstoqueTipo
left join tbEndereco Edr on Edr.cdEndereco = L.cdEndereco
order by 1, L.dtVencimento, L.nmLote
