select case when exists (select 1 from tbCargaSaidaTipo Ct where Ct.cdCarga = :pCdCarga and Ct.cdSaidaTipo = T.cdSaidaTipo)
            then 1 else 0 end as "Ativo",
       T.cdSaidaTipo as "cdSaidaTipo", T.nmSaidaTipo as "nmSaidaTipo"
from tbSaidaTipo T
order by T.nmSaidaTipo
