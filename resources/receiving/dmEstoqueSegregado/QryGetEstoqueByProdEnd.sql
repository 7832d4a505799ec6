select Lt.nmLote as "NmLote", Lt.cdLote as "CdLote", Lt.dtFabricacao as "DtFabricacao", Lt.dtVencimento as "DtVencimento",
       Es.qtLote as "QtLote", Mtv.nmSegregadoMotivo as "nmSegregadoMotivo", Es.cdSegregadoMotivo as "CdSegregadoMotivo"
from tbEstoqueSegregado Es
inner join tbLote Lt on Lt.cdLote = Es.cdLote
left join tbSegregadoMotivo Mtv on Mtv.cdSegregadoMotivo = Es.cdSegregadoMotivo
where Lt.cdProduto = :pCdProduto
order by Lt.dtVencimento, Lt.nmLote, Es.cdSegregadoMotivo
