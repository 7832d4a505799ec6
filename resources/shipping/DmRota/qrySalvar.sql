-- A previous code of 0 inserts a new route (greatest code + 1); otherwise the route of the
-- previous code is updated, its code included (a route may be renumbered).
with Novo as (
  insert into tbRota (cdRota, nmRota, cdRotaStatus, cdCaixaTipo, cdMotorista, cdCaminhao)
  select ProximoCodigo('tbRota', 'cdRota'), left(:pNmRota, 255), :pCdRotaStatus, :pCdCaixaTipo,
         :pCdMotorista, :pCdCaminhao
  where :pCdRotaAnterior = 0
  returning cdRota
), Alterado as (
  update tbRota
     set cdRota = :pCdRota, nmRota = left(:pNmRota, 255), cdRotaStatus = :pCdRotaStatus,
         cdCaixaTipo = :pCdCaixaTipo, cdMotorista = :pCdMotorista, cdCaminhao = :pCdCaminhao
   where cdRota = :pCdRotaAnterior and :pCdRotaAnterior <> 0
  returning cdRota
)
select cdRota as "cdRota" from Novo
union all
select cdRota from Alterado
