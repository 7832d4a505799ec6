select NmModulo as "NmModulo" from TbModulo where CdModulo = :pCdModulo
