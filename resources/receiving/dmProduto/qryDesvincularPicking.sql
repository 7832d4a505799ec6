Update TbProduto Set CdEndereco = Null Where CdProduto = :pCdProduto
