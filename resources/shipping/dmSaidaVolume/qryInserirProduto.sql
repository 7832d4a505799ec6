-- Adds to the volume's line of the product (requested and served alike), or inserts one with
-- the package.
with Alterado as (
  update tbSaidaVolumeProduto
  set qtSolicitada = qtSolicitada + :pQuantidade, qtAtendida = qtAtendida + :pQuantidade
  where cdVolume = :pCdVolume and cdProduto = :pCdProduto
  returning cdVolume
)
insert into tbSaidaVolumeProduto (cdVolume, cdProduto, qtSolicitada, qtAtendida, qtEmbalagem)
select :pCdVolume, :pCdProduto, :pQuantidade, :pQuantidade, :pEmbalagem
where not exists (select 1 from Alterado)
