select cdSegregadoMotivo as "cdSegregadoMotivo", nmSegregadoMotivo as "nmSegregadoMotivo"
  from tbSegregadoMotivo
 where cast(cdSegregadoMotivo as text) like :pCdSegregadoMotivo
   and nmSegregadoMotivo ilike :pNmSegregadoMotivo
 order by nmSegregadoMotivo
