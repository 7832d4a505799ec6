-- The product's batches at one address; reserved: what the volumes not yet in the dispatch
-- area (status below 7) ask of the batch at that address.
select Ep.cdLote as "cdLote", Lt.nmLote as "nmLote", Lt.dtFabricacao as "dtFabricacao", Lt.dtVencimento as "dtVencimento",
       Ep.qtLote as "qtLote", coalesce(Rs.qtReservada, 0) as "qtReservada",
       Ep.qtLote - coalesce(Rs.qtReservada, 0) as "qtDisponivel"
from tbEstoqueProducao Ep
inner join tbLote Lt on Lt.cdLote = Ep.cdLote
left join lateral (select sum(Vl.qtSolicitada) as qtReservada
                   from tbSaidaVolumeLote Vl
                   inner join tbSaidaVolume V on V.cdVolume = Vl.cdVolume
                   where Vl.cdLote = Ep.cdLote and Vl.cdEstoqueTipo = 4 and Vl.cdEndereco = Ep.cdEndereco
                     and V.cdVolumeStatus < 7) Rs on true
where Lt.cdProduto = :pCdProduto
  and Ep.cdEndereco = :pCdEndereco
order by Lt.dtVencimento, Lt.nmLote
