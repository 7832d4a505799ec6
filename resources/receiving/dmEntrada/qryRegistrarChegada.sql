update TbEntrada
   set DtChegadaCarga = cast(:pDtChegada as date), HrChegadaCarga = cast(:pHrChegada as time), TpMarcacao = :pTpMarcacao
 where cdEntrada = :pCdEntrada and cdEntradaStatus = 1 and DtChegadaCarga is null
