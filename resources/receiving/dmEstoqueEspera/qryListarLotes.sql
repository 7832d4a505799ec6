-- The product's batches in the waiting area; reserved: what the volumes not yet in the
-- dispatch area (status below 7) ask of the batch in the waiting area.
select Ep.cdLote as "cdLote", Lt.nmLote as "nmLote", Lt.dtFabricacao as "dtFabricacao", Lt.dtVencimento as "dtVencimento",
       Ep.qtLote as "qtLote", coalesce(Rs.qtReservada, 0) as "qtReservada",
       Ep.qtLote - coalesce(Rs.qtReservada, 0) as "qtDisponivel"
from tbEstoqueEspera Ep
inner join tbLote Lt on Lt.cdLote = Ep.cdLote
left join lateral (select sum(Vl.qtSolicitada) as qtReservada
                   from tbSaidaVolumeLote Vl
                   inner join tbSaidaVolume V on V.cdVolume = Vl.cdVolume
                   where Vl.cdLote = Ep.cdLote and Vl.cdEstoqueTipo = 1 and V.cdVolumeStatus < 7) Rs on true
where Lt.cdProduto = :pCdProduto
order by Lt.dtVencimento, Lt.nmLote
