select distinct cdEntrada as "cdEntrada", dtEntrada as "dtEntrada", nrNotaFiscal as "nrNotaFiscal",
       dtNotaFiscal as "dtNotaFiscal", nmEntradaTipo as "nmEntradaTipo", nmFornecedor as "nmFornecedor"
from vwEntradaLotesDivergentes
where cast(cdEntrada as text) like :pCdEntrada
  and to_char(dtEntrada, 'YYYY-MM-DD') like :pDtEntrada
  and nrNotaFiscal like :pNrNotaFiscal
  and coalesce(to_char(dtNotaFiscal, 'YYYY-MM-DD'), '') like :pDtNotaFiscal
  and cast(cdEntradaTipo as text) like :pCdEntradaTipo
  and cast(cdFornecedor as text) like :pCdFornecedor
  and cast(cdProduto as text) like :pCdProduto
order by 1
