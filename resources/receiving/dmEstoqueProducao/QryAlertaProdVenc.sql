-- Legacy stock expired ("0") and expiring within 30 days ("1").
select '0' as "Tipo", coalesce(sum(Quantidade), 0) as "Quant"
from Estoque
where Quantidade > 0 and DtVencto < getdate()
union all
select '1', coalesce(sum(Quantidade), 0)
from Estoque
where Quantidade > 0 and DtVencto >= getdate() and DtVencto <= getdate() + interval '30 days'
order by 1
