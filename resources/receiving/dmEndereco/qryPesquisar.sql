select Edr.*
from vEndereco Edr
where Edr.cdEndereco = :pCdEndereco
   or Edr.nmEndereco like left(:pNmEndereco, 15)
   or Edr.nmEnderecoSetor ilike left(:pNmEnderecoSetor, 50)
   or (:pCdEnderecoSetor <> 0 and Edr.cdEnderecoSetor = :pCdEnderecoSetor)
order by Edr.nmEndereco
