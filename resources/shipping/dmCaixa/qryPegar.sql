select Cx.cdCaixa as "cdCaixa", Cx.cdCaixaTipo as "cdCaixaTipo", Cx.cdCaixaStatus as "cdCaixaStatus",
       St.nmCaixaStatus as "nmCaixaStatus", coalesce(Cx.cdCaixaMotivoRetirada, 0) as "cdCaixaMotivoRetirada",
       Mr.nmCaixaMotivoRetirada as "nmCaixaMotivoRetirada"
from tbCaixa Cx
join tbCaixaStatus St on St.cdCaixaStatus = Cx.cdCaixaStatus
left join tbCaixaMotivoRetirada Mr on Mr.cdCaixaMotivoRetirada = Cx.cdCaixaMotivoRetirada
where Cx.cdCaixa = :pCdCaixa
