with Novo as (
  insert into tbEntradaTipo (cdEntradaTipo, nmEntradaTipo, cdEstoqueTipo, cdEntradaTipoConferencia)
  select ProximoCodigoAcima('tbEntradaTipo', 'cdEntradaTipo', 1000), left(:pNmEntradaTipo, 255), :pCdEstoqueTipo,
         :pCdEntradaTipoConferencia
  where :pCdEntradaTipo = 0
  returning cdEntradaTipo
), Alterado as (
  update tbEntradaTipo
     set nmEntradaTipo = left(:pNmEntradaTipo, 255), cdEstoqueTipo = :pCdEstoqueTipo,
         cdEntradaTipoConferencia = :pCdEntradaTipoConferencia
   where cdEntradaTipo = :pCdEntradaTipo and :pCdEntradaTipo <> 0
  returning cdEntradaTipo
)
select cdEntradaTipo as "cdEntradaTipo" from Novo
union all
select cdEntradaTipo from Alterado
