select distinct * from (
  select EL.cdLote as "cdLote", L.CdProduto as "CdProduto", P.NmProduto as "NmProduto", P.NmEndereco as "NmEndereco",
         L.NmLote as "NmLote", EL.qtEntrada as "qtEntrada", 0 as "QtDevolvida", 0 as "QtSegregada",
         EL.cdUsuario as "cdUsuario", U.NmUsuario as "NmUsuario", EL.DtConfIni as "DtConfIni",
         to_char(EL.HrInicio, 'HH24:MI:SS') as "HrInicio", EL.DtConfFin as "DtConfFin", to_char(EL.HrFinal, 'HH24:MI:SS') as "HrFinal",
         EL.CdUsuarioAuth as "CdUsuarioAuth", case when EL.CdUsuarioAuth <> 0 then coalesce(UA.NmUsuario, '') else '' end as "UsuarioAuth"
    from tbEntradaLote EL
    join tbLote L on L.cdLote = EL.cdLote
    join vwProduto P on P.cdProduto = L.cdProduto
    join tbUsuario U on U.cdUsuario = EL.cdUsuario
    left join tbUsuario UA on UA.cdUsuario = EL.CdUsuarioAuth
   where EL.cdEntrada = :pCdEntrada
  union all
  select ED.cdLote, L.CdProduto, P.NmProduto, P.NmEndereco, L.NmLote, 0, ED.qtDevolvida, 0, ED.cdUsuario, U.NmUsuario,
         null, '', null, '', 0, ''
    from tbEntradaDevolucao ED
    join tbLote L on L.cdLote = ED.cdLote
    join vwProduto P on P.cdProduto = L.cdProduto
    join tbUsuario U on U.cdUsuario = ED.cdUsuario
   where ED.cdEntrada = :pCdEntrada
  union all
  select ES.cdLote, L.CdProduto, P.NmProduto, P.NmEndereco, L.NmLote, 0, 0, ES.qtSegregada, ES.cdUsuario, U.NmUsuario,
         null, '', null, '', 0, ''
    from tbEntradaSegregado ES
    join tbLote L on L.cdLote = ES.cdLote
    join vwProduto P on P.cdProduto = L.cdProduto
    join tbUsuario U on U.cdUsuario = ES.cdUsuario
   where ES.cdEntrada = :pCdEntrada
) X
order by "NmProduto", "DtConfIni" nulls last, "HrInicio"
