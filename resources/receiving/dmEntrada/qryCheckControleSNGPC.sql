select exists (
  select 1
    from tbEntradaProduto EP
    join vwProduto P on P.cdProduto = EP.cdProduto
   where EP.cdEntrada = :pCdEntrada and (:pCdProduto = 0 or EP.cdProduto = :pCdProduto)
     and (P.ControlSNGPC = 1 or coalesce(P.cdEndereco, 0) = 0)
) and exists (
  select 1 from TbParametro
   where nmParametro = 'SNGPC_Confronta_Quantidade_Lote_Venda' and trim(vlParametro) in ('1', '2')
) as "Controlado"
