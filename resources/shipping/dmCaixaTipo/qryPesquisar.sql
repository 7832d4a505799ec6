select Ct.cdCaixaTipo as "cdCaixaTipo", Ct.nmCaixaTipo as "nmCaixaTipo",
       Ct.cdCaixaTipoStatus as "cdCaixaTipoStatus", St.nmCaixaTipoStatus as "nmCaixaTipoStatus",
       count(Cx.cdCaixa) as "qtCaixas"
from tbCaixaTipo Ct
join tbCaixaTipoStatus St on St.cdCaixaTipoStatus = Ct.cdCaixaTipoStatus
left join tbCaixa Cx on Cx.cdCaixaTipo = Ct.cdCaixaTipo and Cx.cdCaixaMotivoRetirada is null
where cast(Ct.cdCaixaTipo as text) like left(:pCdCaixaTipo, 255)
  and Ct.nmCaixaTipo ilike :pNmCaixaTipo
  and cast(Ct.Rastrear as text) like left(:pRastrear, 255)
  and cast(Ct.cdCaixaTipoStatus as text) like left(:pCdCaixaTipoStatus, 255)
group by Ct.cdCaixaTipo, Ct.nmCaixaTipo, Ct.cdCaixaTipoStatus, St.nmCaixaTipoStatus
order by Ct.cdCaixaTipo
