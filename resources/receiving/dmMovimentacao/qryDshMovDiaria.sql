-- Per day and operator, each source on its own; equal rows of the two appear once.
select distinct M.Dia as "DtMovimentacao", M.Usuario as "Usuario", M.QtMovimentacao::integer as "QtMovimentacao"
from MovimentacaoOperadorDia(:pDataIni::date, :pDataFin::date, :pCdUsuario) M
order by 1, 2, 3
