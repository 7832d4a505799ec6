insert into tbCaixa as Cx (cdCaixa, cdCaixaTipo, cdCaixaStatus, cdCaixaMotivoRetirada)
values (:pCdCaixa, :pCdCaixaTipo, 1, null)
on conflict (cdCaixa) do update
  set cdCaixaTipo = excluded.cdCaixaTipo, cdCaixaStatus = 1, cdCaixaMotivoRetirada = null
