with Novo as (
  insert into tbSegregadoMotivo (cdSegregadoMotivo, nmSegregadoMotivo)
  select ProximoCodigoAcima('tbSegregadoMotivo', 'cdSegregadoMotivo', 1000), left(:pNmSegregadoMotivo, 255)
  where :pCdSegregadoMotivo = 0
  returning cdSegregadoMotivo
), Alterado as (
  update tbSegregadoMotivo set nmSegregadoMotivo = left(:pNmSegregadoMotivo, 255)
   where cdSegregadoMotivo = :pCdSegregadoMotivo and :pCdSegregadoMotivo <> 0
  returning cdSegregadoMotivo
)
select cdSegregadoMotivo as "cdSegregadoMotivo" from Novo
union all
select cdSegregadoMotivo from Alterado
