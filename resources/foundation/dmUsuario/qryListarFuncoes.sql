select f.cdFuncao as "cdFuncao", f.nmFuncao as "nmFuncao"
from tbUsuario u
inner join tbUsuarioPerfil p on p.cdPerfil = u.cdPerfil
inner join tbUsuarioPerfilFuncao pf on pf.cdPerfil = p.cdPerfil
inner join tbFuncao f on f.cdFuncao = pf.cdFuncao
where u.cdUsuario = :pCdUsuario
union
select f.cdFuncao, f.nmFuncao
from tbUsuarioFuncao uf
inner join tbFuncao f on f.cdFuncao = uf.cdFuncao
where uf.cdUsuario = :pCdUsuario
order by 1
