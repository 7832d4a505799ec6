-- Another reason with the same name (equality, ignoring case and blanks at the ends).
select cdSegregadoMotivo as "cdSegregadoMotivo"
  from tbSegregadoMotivo
 where lower(trim(nmSegregadoMotivo)) = lower(trim(:pNmSegregadoMotivo))
   and cdSegregadoMotivo <> :pCdSegregadoMotivo
 order by cdSegregadoMotivo
 limit 1
