-- The cross-docking stock of a product's batches still free: the balance less what the checking
-- rows of cross-docking volumes still in picking (order type 2, volume status 3) have counted
-- from it and less its cross-docking reservations; qtProduto is the product's total. Earliest
-- expiry first.
select Ecd.cdLote as "cdLote", Lt.dtVencimento as "dtVencimento",
       Ecd.qtLote - coalesce(Con.qtConferida, 0) - coalesce(Res.qtReservada, 0) as "qtLote",
       sum(Ecd.qtLote - coalesce(Con.qtConferida, 0) - coalesce(Res.qtReservada, 0)) over () as "qtProduto"
from tbEstoqueCrossDocking Ecd
join tbLote Lt on Lt.cdLote = Ecd.cdLote
left join lateral (select sum(C.qtConferida) as qtConferida
                   from tbSaidaVolumeConferencia C
                   join tbSaidaVolume Vlm on Vlm.cdVolume = C.cdVolume and Vlm.cdVolumeStatus = 3
                   join tbSaida Sai on Sai.cdSaida = Vlm.cdSaida and Sai.cdSaidaTipo = 2
                   where C.cdLote = Ecd.cdLote and C.cdEstoqueTipo = 2) Con on true
left join lateral (select sum(R.qtReservada) as qtReservada
                   from tbEstoqueReserva R
                   where R.cdLote = Ecd.cdLote and R.cdEstoqueTipo = 2) Res on true
where Lt.cdProduto = :pCdProduto
order by Lt.dtVencimento nulls last, Ecd.cdLote
