select cdCaixaMotivoRetirada as "cdCaixaMotivoRetirada", nmCaixaMotivoRetirada as "nmCaixaMotivoRetirada"
from tbCaixaMotivoRetirada
where cast(cdCaixaMotivoRetirada as text) like :pCdCaixaMotivoRetirada
  and nmCaixaMotivoRetirada ilike :pNmCaixaMotivoRetirada
order by cdCaixaMotivoRetirada
