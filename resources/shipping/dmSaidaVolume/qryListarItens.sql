-- Each product line of the volume, once per batch line of that product when it has any (the
-- batch, stock type and address columns stay empty without one). Quantities are the batch
-- line's, or the product line's; Peso = served units x the product's weight. endMascara: the
-- picking or the pallet mask by the type of the batch line's address.
with Parametro as (
  select coalesce((select vlParametro from tbParametro where lower(nmParametro) = lower('endMascaraPicking')), '') as MascaraPicking,
         coalesce((select vlParametro from tbParametro where lower(nmParametro) = lower('endMascaraPallet')), '') as MascaraPallet
)
select Vp.cdProduto as "cdProduto", Prd.nmProduto as "nmProduto", coalesce(EdrPrd.nmEndereco, '') as "nmEnderecoProduto",
       Par.MascaraPicking as "endMascaraPicking", Vl.cdLote as "cdLote", Vl.nmLote as "nmLote",
       Vl.dtVencimento as "dtVencimento", Vl.cdEstoqueTipo as "cdEstoqueTipo", Et.nmEstoqueTipo as "nmEstoqueTipo",
       coalesce(Vl.cdEndereco, 0) as "cdEndereco", coalesce(Edr.nmEndereco, '') as "nmEndereco",
       case Edr.cdEnderecoTipo when 1 then Par.MascaraPicking when 2 then Par.MascaraPallet else '' end as "endMascara",
       coalesce(Vl.qtSolicitada, Vp.qtSolicitada) as "qtSolicitada", coalesce(Vl.qtAtendida, Vp.qtAtendida) as "qtAtendida",
       coalesce(Vl.qtAtendida, Vp.qtAtendida)::bigint * coalesce(Prd.Peso, 0) as "Peso",
       coalesce(Usu.nmUsuario, '') as "NmUsuario"
from tbSaidaVolumeProduto Vp
join tbProduto Prd on Prd.cdProduto = Vp.cdProduto
cross join Parametro Par
left join tbEndereco EdrPrd on EdrPrd.cdEndereco = Prd.cdEndereco
left join (select L.cdVolume, L.cdLote, L.cdEstoqueTipo, L.cdEndereco, L.qtSolicitada, L.qtAtendida,
                  Lot.cdProduto, Lot.nmLote, Lot.dtVencimento
           from tbSaidaVolumeLote L
           join tbLote Lot on Lot.cdLote = L.cdLote
           where L.cdVolume = :pCdVolume) Vl on Vl.cdProduto = Vp.cdProduto
left join tbEstoqueTipo Et on Et.cdEstoqueTipo = Vl.cdEstoqueTipo
left join tbEndereco Edr on Edr.cdEndereco = Vl.cdEndereco
left join tbUsuario Usu on Usu.cdUsuario = Vp.CdUsuario
where Vp.cdVolume = :pCdVolume
order by Prd.nmProduto, Vp.cdProduto, Vl.dtVencimento, Vl.cdLote, Vl.cdEstoqueTipo, coalesce(Vl.cdEndereco, 0)
