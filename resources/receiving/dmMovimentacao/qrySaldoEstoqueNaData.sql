-- What entered (received invoices' batches, adjustments) less what left (dispatched batches)
-- from the day :pData on, for the product (0: every product).
select (coalesce((select sum(EL.qtNotaFiscal)
                  from tbEntrada E
                  join tbEntradaProdutoLote EL on EL.cdEntrada = E.cdEntrada
                  where E.cdEntradaStatus = 2 and E.dtEntrada >= :pData::date
                    and (:pCdProduto = 0 or EL.cdProduto = :pCdProduto)), 0)
      + coalesce((select sum(A.Quantidade)
                  from Ajuste A
                  where A.DataHora >= :pData::date and (:pCdProduto = 0 or A.Cod_Prod = :pCdProduto)), 0)
      - coalesce((select sum(VL.qtAtendida)
                  from tbSaida S
                  join tbSaidaVolume V on V.cdSaida = S.cdSaida
                  join tbSaidaVolumeLote VL on VL.cdVolume = V.cdVolume
                  join tbLote Lt on Lt.cdLote = VL.cdLote
                  where S.cdSaidaStatus in (4, 5) and V.cdVolumeStatus between 7 and 10 and S.dtSaida >= :pData::date
                    and (:pCdProduto = 0 or Lt.cdProduto = :pCdProduto)), 0))::integer as "qtd_estoque"
