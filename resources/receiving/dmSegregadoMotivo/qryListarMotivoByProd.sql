select distinct M.cdSegregadoMotivo as "cdSegregadoMotivo", M.nmSegregadoMotivo as "NmSegregadoMotivo"
  from tbSegregadoMotivo M
 where (:pCdProduto = 0 and M.cdSegregadoMotivo > 0)
    or (:pCdProduto <> 0 and exists (select 1 from tbEstoqueSegregado S join tbLote L on L.cdLote = S.cdLote
                                      where S.cdSegregadoMotivo = M.cdSegregadoMotivo and L.cdProduto = :pCdProduto))
 order by M.nmSegregadoMotivo
