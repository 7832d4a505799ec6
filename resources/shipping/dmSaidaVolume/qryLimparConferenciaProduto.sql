-- The volume's checking rows of the batches of one product.
delete from tbSaidaVolumeConferencia Con
using tbLote Lt
where Con.cdVolume = :pCdVolume and Lt.cdLote = Con.cdLote and Lt.cdProduto = :pCdProduto
