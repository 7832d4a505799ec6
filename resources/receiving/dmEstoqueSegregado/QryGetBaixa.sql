-- The write-offs of a document; the legacy reason code read back (above 20000: less 20000).
select B.DataHora as "DataHora", B.CodMotivo as "CodMotivo", B.CodProduto as "CodProduto", B.Lote as "Lote",
       B.DtFabricacao as "DtFabricacao", B.DtVencimento as "DtVencimento", B.Quantidade as "Quantidade",
       B.NumeroNotaFiscal as "NumeroNotaFiscal", B.Usuario as "Usuario", Mtv.nmSegregadoMotivo as "nmSegregadoMotivo",
       Prd.nmProduto as "NmProduto"
from EstoqueSegregadoBaixa B
left join tbSegregadoMotivo Mtv
  on Mtv.cdSegregadoMotivo = case when B.CodMotivo > 20000 then B.CodMotivo - 20000 else B.CodMotivo end
left join tbProduto Prd on Prd.cdProduto = B.CodProduto
where B.NumeroNotaFiscal = left(:pDocumento, 20)
order by B.DataHora, B.CodProduto, B.Lote
