select case when pf.cdPerfil is null then 0 else 1 end as "Ativo", f.cdFuncao as "cdFuncao", f.nmFuncao as "nmFuncao"
from tbFuncao f
left join tbUsuarioPerfilFuncao pf on pf.cdFuncao = f.cdFuncao and pf.cdPerfil = :pCdPerfil
order by f.cdFuncao
