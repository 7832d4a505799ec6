select h.DataHora   as "DataHora",
       u.nmUsuario  as "nmUsuario",
       h.Observacao as "Observacao",
       h.Estacao    as "Estacao",
       h.Modulo     as "Modulo",
       h.Versao     as "Versao"
from tbHistorico h
join tbUsuario u on u.cdUsuario = h.cdUsuario
where h.cdFuncao = :pCdFuncao
  and h.cdRegistro = :pCdRegistro
order by h.DataHora desc, h.cdHistorico desc
