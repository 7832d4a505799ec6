-- One batch the collector picked for a product of the volume: at the first batch of the product
-- (pPrimeiro 1) the volume's reservations and batch lines of that product go; then the batch is
-- reserved for the volume by the user (stock type 4, at the address) and becomes a batch line
-- served whole.
with Reservas as (
  delete from tbEstoqueReserva R
  using tbLote Lt
  where :pPrimeiro = 1 and R.cdReservaMotivo = 1 and R.cdRegistro = :pCdVolume
    and Lt.cdLote = R.cdLote and Lt.cdProduto = :pCdProduto
  returning R.cdReserva
), Lotes as (
  delete from tbSaidaVolumeLote Vl
  using tbLote Lt
  where :pPrimeiro = 1 and Vl.cdVolume = :pCdVolume and Lt.cdLote = Vl.cdLote and Lt.cdProduto = :pCdProduto
  returning Vl.cdLote
), Reserva as (
  insert into tbEstoqueReserva (cdUsuario, cdEstoqueTipo, cdEndereco, cdLote, cdReservaMotivo, cdRegistro, qtReservada)
  values (:pCdUsuario, 4, nullif(:pCdEndereco, 0), :pCdLote, 1, :pCdVolume, :pQtSolicitada)
  returning cdReserva
)
insert into tbSaidaVolumeLote (cdVolume, cdLote, cdEstoqueTipo, cdEndereco, qtSolicitada, qtAtendida)
values (:pCdVolume, :pCdLote, 4, nullif(:pCdEndereco, 0), :pQtSolicitada, :pQtSolicitada)
