select distinct case when uf.cdFuncao is null then 0 else 1 end as "Ativo", f.cdFuncao as "cdFuncao", f.nmFuncao as "nmFuncao"
from tbFuncao f
left join tbUsuarioFuncao uf on uf.cdFuncao = f.cdFuncao and uf.cdUsuario = :pCdUsuario
where not exists (select 1 from tbUsuarioPerfilFuncao pf where pf.cdPerfil = :pCdPerfil and pf.cdFuncao = f.cdFuncao)
order by 2
