-- Adds to the volume's line of the same batch, stock type and address (none and 0 alike), or
-- inserts one; address 0 is stored as none.
with Alterado as (
  update tbSaidaVolumeLote
  set qtSolicitada = qtSolicitada + :pQuantidade, qtAtendida = qtAtendida + :pQuantidade
  where cdVolume = :pCdVolume and cdLote = :pCdLote and cdEstoqueTipo = :pCdEstoqueTipo
    and coalesce(cdEndereco, 0) = :pCdEndereco
  returning cdVolume
)
insert into tbSaidaVolumeLote (cdVolume, cdLote, cdEstoqueTipo, cdEndereco, qtSolicitada, qtAtendida)
select :pCdVolume, :pCdLote, :pCdEstoqueTipo, nullif(:pCdEndereco, 0), :pQuantidade, :pQuantidade
where not exists (select 1 from Alterado)
