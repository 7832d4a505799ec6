-- The pick list of the volume: the served product lines summed per product and place. The
-- place is the batch line's address (stock type 4) or its stock type's name, or the product's
-- own address for a line without batch lines, which also takes the picking mask. QtUnid: the
-- units served by the whole volume, on every row.
with Parametro as (
  select coalesce((select vlParametro from tbParametro where lower(nmParametro) = lower('endMascaraPicking')), '') as MascaraPicking,
         coalesce((select vlParametro from tbParametro where lower(nmParametro) = lower('endMascaraPallet')), '') as MascaraPallet
), Linha as (
  select Vp.cdProduto, Vp.qtSolicitada, Vp.qtAtendida, Vp.qtEmbalagem
  from tbSaidaVolumeProduto Vp
  where Vp.cdVolume = :pCdVolume and Vp.qtAtendida > 0
), Lugar as (
  select Ln.cdProduto, Ln.qtEmbalagem,
         case when Vl.cdLote is null then coalesce(Prd.nmEndereco, '')
              when Vl.cdEstoqueTipo = 4 then coalesce(Edr.nmEndereco, '')
              else Et.nmEstoqueTipo end as nmEndereco,
         case when Vl.cdLote is null then Par.MascaraPicking
              when Edr.cdEnderecoTipo = 1 then Par.MascaraPicking
              when Edr.cdEnderecoTipo = 2 then Par.MascaraPallet
              else '' end as endMascara,
         coalesce(Vl.qtSolicitada, Ln.qtSolicitada) as qtSolicitada
  from Linha Ln
  join vwProduto Prd on Prd.cdProduto = Ln.cdProduto
  cross join Parametro Par
  left join (select L.cdLote, L.cdEstoqueTipo, L.cdEndereco, L.qtSolicitada, Lot.cdProduto
             from tbSaidaVolumeLote L
             join tbLote Lot on Lot.cdLote = L.cdLote
             where L.cdVolume = :pCdVolume) Vl on Vl.cdProduto = Ln.cdProduto
  left join tbEstoqueTipo Et on Et.cdEstoqueTipo = Vl.cdEstoqueTipo
  left join tbEndereco Edr on Edr.cdEndereco = Vl.cdEndereco
)
select :pCdVolume as "CdVolume", Lg.nmEndereco as "nmEndereco", Lg.endMascara as "endMascara",
       TextoQuantidade(sum(Lg.qtSolicitada)::integer, Lg.qtEmbalagem) as "qtSolicitada", Lg.cdProduto as "cdProduto",
       Prd.nmProduto as "nmProduto", coalesce(Prd.nmEAN, '') as "nmEAN", Lg.qtEmbalagem as "qtEmbalagem",
       (select sum(qtAtendida) from Linha)::integer as "QtUnid", 0 as "qtConferida"
from Lugar Lg
join vwProduto Prd on Prd.cdProduto = Lg.cdProduto
group by Lg.nmEndereco, Lg.endMascara, Lg.cdProduto, Prd.nmProduto, Prd.nmEAN, Lg.qtEmbalagem
order by Lg.nmEndereco, Prd.nmProduto, Lg.cdProduto
