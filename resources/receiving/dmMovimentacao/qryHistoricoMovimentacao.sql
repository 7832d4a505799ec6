-- Stock entries and exits in the period (whole days), for the product (0: every product):
-- received invoices' batches, dispatched batches per order (negative) and inventory
-- adjustments per adjustment.
select H.Documento as "Documento", H.Data as "Data", H.CdProduto as "CdProduto", Prd.nmProduto as "NmProduto",
       H.NmLote as "NmLote", H.DtVencimento as "DtVencimento", H.Quant::integer as "Quant", H.Tipo as "Tipo"
from (
  select E.cdEntrada::bigint as Documento, E.dtEntrada as Data, EL.cdProduto as CdProduto, EL.nmLote as NmLote,
         Lt.dtVencimento as DtVencimento, EL.qtNotaFiscal::bigint as Quant, 'Entrada' as Tipo
  from tbEntrada E
  join tbEntradaProdutoLote EL on EL.cdEntrada = E.cdEntrada
  left join tbLote Lt on Lt.cdProduto = EL.cdProduto and Lt.nmLote = EL.nmLote
  where E.cdEntradaStatus = 2
    and E.dtEntrada >= :pDataIni::date and E.dtEntrada < :pDataFin::date + 1
    and (:pCdProduto = 0 or EL.cdProduto = :pCdProduto)
  union all
  select S.cdSaida, S.dtSaida, Lt.cdProduto, Lt.nmLote, Lt.dtVencimento, -sum(VL.qtAtendida), 'Saida'
  from tbSaida S
  join tbSaidaVolume V on V.cdSaida = S.cdSaida
  join tbSaidaVolumeLote VL on VL.cdVolume = V.cdVolume
  join tbLote Lt on Lt.cdLote = VL.cdLote
  where S.cdSaidaStatus in (4, 5) and V.cdVolumeStatus between 7 and 10
    and S.dtSaida >= :pDataIni::date and S.dtSaida < :pDataFin::date + 1
    and (:pCdProduto = 0 or Lt.cdProduto = :pCdProduto)
  group by S.cdSaida, S.dtSaida, Lt.cdProduto, Lt.nmLote, Lt.dtVencimento
  union all
  select A.Cod_Ajuste, A.DataHora, A.Cod_Prod, A.Lote, A.DtVencto, sum(A.Quantidade), 'Inventario'
  from Ajuste A
  where A.Quantidade <> 0
    and A.DataHora >= :pDataIni::date and A.DataHora < :pDataFin::date + 1
    and (:pCdProduto = 0 or A.Cod_Prod = :pCdProduto)
  group by A.Cod_Ajuste, A.DataHora, A.Cod_Prod, A.Lote, A.DtVencto
) H
join tbProduto Prd on Prd.cdProduto = H.CdProduto
order by H.CdProduto, H.Data, H.Tipo, H.Documento, H.NmLote
