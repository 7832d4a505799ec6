select Ex.CdProduto as "CdProduto", Ex.NmProduto as "NmProduto", Ex.CdLote as "CdLote", Ex.NmLote as "NmLote",
       Ex.DtFabricacao as "DtFabricacao", Ex.DtVencimento as "DtVencimento", Ex.QtEspera as "QtEspera",
       Ex.QtCrossDocking as "QtCrossDocking", Ex.QtSegregada as "QtSegregada", Ex.QtEstoque as "QtEstoque",
       Ex.QtExpedicao as "QtExpedicao", Ex.QtReservada as "QtReservada", Ex.QtTotal as "QtTotal"
from vEstoqueExporta Ex
where :pCdProduto = 0 or Ex.CdProduto = :pCdProduto
order by Ex.NmProduto, Ex.NmLote
