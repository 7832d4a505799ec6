-- Another reason with the same name (ignoring case, as the former server compared names).
select cdCaixaMotivoRetirada as "cdCaixaMotivoRetirada"
from tbCaixaMotivoRetirada
where lower(nmCaixaMotivoRetirada) = lower(:pNmCaixaMotivoRetirada)
  and cdCaixaMotivoRetirada <> :pCdCaixaMotivoRetirada
