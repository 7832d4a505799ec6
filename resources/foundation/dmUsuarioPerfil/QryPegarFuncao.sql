select NmFuncao as "NmFuncao" from TbFuncao where CdFuncao = :pCdFuncao
