-- Per operator over the period, each source on its own (equal rows of the two appear once);
-- the :pLimite rows with the largest quantities (NULL: every row), by name.
select Usuario as "Usuario", QtMovimentacao as "QtMovimentacao"
from (
  select distinct S.Usuario, S.QtMovimentacao
  from (select M.Fonte, M.Usuario, sum(M.QtMovimentacao)::integer as QtMovimentacao
        from MovimentacaoOperadorDia(:pDataIni::date, :pDataFin::date, :pCdUsuario) M
        group by M.Fonte, M.Usuario) S
  order by S.QtMovimentacao desc, S.Usuario
  limit :pLimite
) T
order by Usuario, QtMovimentacao
