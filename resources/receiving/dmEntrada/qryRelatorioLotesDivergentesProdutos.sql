select distinct cdProduto as "cdProduto", nmProduto as "nmProduto", nmEndereco as "nmEndereco"
from vwEntradaLotesDivergentes
where cdEntrada = :pCdEntrada
order by 1
