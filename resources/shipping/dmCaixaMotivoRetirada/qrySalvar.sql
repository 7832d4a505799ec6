with Novo as (
  insert into tbCaixaMotivoRetirada (cdCaixaMotivoRetirada, nmCaixaMotivoRetirada)
  select ProximoCodigo('tbCaixaMotivoRetirada', 'cdCaixaMotivoRetirada'), left(:pNmCaixaMotivoRetirada, 255)
  where :pCdCaixaMotivoRetirada = 0
  returning cdCaixaMotivoRetirada
), Alterado as (
  update tbCaixaMotivoRetirada set nmCaixaMotivoRetirada = left(:pNmCaixaMotivoRetirada, 255)
  where cdCaixaMotivoRetirada = :pCdCaixaMotivoRetirada and :pCdCaixaMotivoRetirada <> 0
  returning cdCaixaMotivoRetirada
)
select cdCaixaMotivoRetirada as "cdCaixaMotivoRetirada" from Novo
union all
select cdCaixaMotivoRetirada from Alterado
