select Cx.cdCaixa as "cdCaixa", Cx.cdCaixaTipo as "cdCaixaTipo", Ct.nmCaixaTipo as "nmCaixaTipo",
       Cx.cdCaixaStatus as "cdCaixaStatus", St.nmCaixaStatus as "nmCaixaStatus",
       coalesce(Cx.cdCaixaMotivoRetirada, 0) as "cdCaixaMotivoRetirada",
       coalesce(Mr.nmCaixaMotivoRetirada, '') as "nmCaixaMotivoRetirada"
from tbCaixa Cx
join tbCaixaTipo Ct on Ct.cdCaixaTipo = Cx.cdCaixaTipo
join tbCaixaStatus St on St.cdCaixaStatus = Cx.cdCaixaStatus
left join tbCaixaMotivoRetirada Mr on Mr.cdCaixaMotivoRetirada = Cx.cdCaixaMotivoRetirada
where Cx.cdCaixa between :pCdCaixaInicial and :pCdCaixaFinal
order by Cx.cdCaixa
