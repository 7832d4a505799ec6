-- Whether the volume holds a product of the storage sector.
select exists (select 1
               from tbSaidaVolumeProduto Vp
               join tbProduto Prd on Prd.cdProduto = Vp.cdProduto
               join tbEndereco E on E.cdEndereco = Prd.cdEndereco
               where Vp.cdVolume = :pCdVolume and E.cdEnderecoSetor = :pCdEnderecoSetor) as "Existe"
