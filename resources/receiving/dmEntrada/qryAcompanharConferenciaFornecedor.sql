with Linhas as (
  select E.cdEntrada, E.dtEntrada, E.nrNotaFiscal, E.cdEntradaTipo, E.cdEntradaStatus, EP.qtNotaFiscal,
         coalesce(EP.qtEntrada, 0) + coalesce(EP.qtSegregada, 0) + coalesce(EP.qtDevolvida, 0) as qtContada
    from tbEntrada E
    left join tbEntradaProduto EP on EP.cdEntrada = E.cdEntrada
   where E.cdFornecedor = :pCdFornecedor
     and (E.cdEntradaStatus = 1 or (E.cdEntradaStatus = 2 and E.dtConferencia >= current_date))
)
select X.cdEntrada as "cdEntrada", X.dtEntrada as "dtEntrada", X.nrNotaFiscal as "nrNotaFiscal",
       X.cdEntradaTipo as "cdEntradaTipo", T.nmEntradaTipo as "nmEntradaTipo",
       X.cdEntradaStatus as "cdEntradaStatus", S.nmEntradaStatus as "nmEntradaStatus",
       count(X.qtNotaFiscal) as "qtItens",
       count(case when X.cdEntradaStatus = 2 or X.qtNotaFiscal = X.qtContada then X.qtNotaFiscal end) as "qtItensConferidos",
       coalesce(sum(X.qtNotaFiscal), 0) as "qtUnidades",
       coalesce(sum(case when X.cdEntradaStatus = 2 then X.qtNotaFiscal else X.qtContada end), 0) as "qtUnidadesConferidas"
  from Linhas X
  join tbEntradaTipo T on T.cdEntradaTipo = X.cdEntradaTipo
  join tbEntradaStatus S on S.cdEntradaStatus = X.cdEntradaStatus
 group by X.cdEntrada, X.dtEntrada, X.nrNotaFiscal, X.cdEntradaTipo, T.nmEntradaTipo, X.cdEntradaStatus, S.nmEntradaStatus
 order by X.dtEntrada, X.cdEntrada
