select distinct cdProduto as "cdProduto", nmLote as "nmLote", qtNotaFiscal as "qtNotaFiscal", qtRecebida as "qtRecebida"
from vwEntradaLotesDivergentes
where cdEntrada = :pCdEntrada
order by 1, 2
