-- Per address type (the waiting area left out): unblocked addresses, those of them holding
-- stock, the percentage used and the stock of every address of the type. Types without a
-- used address are left out.
with Ep as (
  select cdEndereco, sum(qtLote) as qtLote from tbEstoqueProducao group by cdEndereco
)
select Edr.cdEnderecoTipo as "cdEnderecoTipo",
       count(*) filter (where coalesce(Edr.Status, 0) = 0) as "TotEnd",
       count(Ep.cdEndereco) filter (where coalesce(Edr.Status, 0) = 0) as "Usage",
       cast(round(count(Ep.cdEndereco) filter (where coalesce(Edr.Status, 0) = 0) * 100.0
                  / nullif(count(*) filter (where coalesce(Edr.Status, 0) = 0), 0), 2) as numeric(15, 0)) as "PercUsage",
       coalesce(sum(Ep.qtLote), 0) as "Estoque"
from tbEndereco Edr
left join Ep on Ep.cdEndereco = Edr.cdEndereco
where Edr.nmEndereco <> '99999999'
group by Edr.cdEnderecoTipo
having count(Ep.cdEndereco) filter (where coalesce(Edr.Status, 0) = 0) > 0
order by Edr.cdEnderecoTipo
