select cdFornecedor as "cdFornecedor", nmFornecedor as "nmFornecedor", ValidadeMinima as "ValidadeMinima"
  from tbFornecedor
 where cast(cdFornecedor as text) like :pCdFornecedor
   and nmFornecedor ilike :pNmFornecedor
 order by nmFornecedor
