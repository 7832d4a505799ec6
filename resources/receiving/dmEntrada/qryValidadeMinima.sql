select E.cdEntrada as "cdEntrada", E.dtEntrada as "dtEntrada", T.nmEntradaTipo as "nmEntradaTipo",
       E.nrNotaFiscal as "nrNotaFiscal", F.nmFornecedor as "nmFornecedor", L.cdProduto as "cdProduto",
       P.nmProduto as "nmProduto", L.nmLote as "nmLote", V.dtVencimento as "dtVencimento",
       V.dtValidadeMinima as "dtValidadeMinima",
       ((extract(year from age(V.dtVencimento, V.dtValidadeMinima)) * 12
         + extract(month from age(V.dtVencimento, V.dtValidadeMinima))))::integer as "Meses",
       UC.nmUsuario as "Conferente", UR.nmUsuario as "Responsavel"
from tbEntrada E
join tbEntradaTipo T on T.cdEntradaTipo = E.cdEntradaTipo
join tbFornecedor F on F.cdFornecedor = E.cdFornecedor
join tbEntradaLoteValidadeMinima V on V.cdEntrada = E.cdEntrada
join tbLote L on L.cdLote = V.cdLote
join tbProduto P on P.cdProduto = L.cdProduto
join tbEntradaLote EL on EL.cdEntrada = E.cdEntrada and EL.cdLote = V.cdLote
join tbUsuario UC on UC.cdUsuario = EL.cdUsuario
join tbUsuario UR on UR.cdUsuario = V.cdUsuario
where E.cdEntradaStatus = 2
  and E.dtEntrada between cast(:pDataInicial as timestamp) and cast(:pDataFinal as timestamp)
  and cast(E.cdEntrada as text) like :pCdEntrada
  and E.nrNotaFiscal like :pNrNotaFiscal
  and cast(E.cdEntradaTipo as text) like :pCdEntradaTipo
  and cast(E.cdFornecedor as text) like :pCdFornecedor
  and cast(L.cdProduto as text) like :pCdProduto
order by E.dtEntrada, E.cdEntrada
