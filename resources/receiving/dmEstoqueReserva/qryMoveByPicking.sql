select ConsumirReservaPicking(:pCdLote, :pQtdLote, :pCdEndereco) as "Alterada"
