-- Adds a counted quantity of a cross-docking batch to the volume's checking row of the batch, or
-- inserts the row (stock type 2, no address) with the quantity requested and counted.
with Alterado as (
  update tbSaidaVolumeConferencia
  set qtSolicitada = qtSolicitada + :pQuantidade, qtConferida = qtConferida + :pQuantidade
  where cdVolume = :pCdVolume and cdLote = :pCdLote
  returning cdVolume
)
insert into tbSaidaVolumeConferencia (cdVolume, cdLote, cdEstoqueTipo, cdEndereco, qtSolicitada, qtConferida)
select :pCdVolume, :pCdLote, 2, null, :pQuantidade, :pQuantidade
where not exists (select 1 from Alterado)
