-- Per invoice, product, batch and user: announced batches that no confirmed line received
-- (no user, 0 checked) and the confirmed lines with their announced quantity. Confirmed
-- invoices by the day of their checking; product 0 / invoice 0 = every one, an empty number =
-- every number.
with Entradas as (
  select E.cdEntrada from tbEntrada E
   where E.cdEntradaStatus = 2
     and (:pCdEntrada = 0 or E.cdEntrada = :pCdEntrada)
     and E.dtConferencia >= cast(:pDtInicial as date) and E.dtConferencia < cast(:pDtFinal as date) + 1
     and (:pNrFiscal = '' or E.nrNotaFiscal = :pNrFiscal)
), Linhas as (
  select A.cdEntrada, A.cdProduto, A.nmLote, L.dtFabricacao, L.dtVencimento, null::integer as cdUsuario,
         A.qtNotaFiscal, 0 as qtEntrada, null::integer as cdUsuarioAuth
    from tbEntradaProdutoLote A
    join Entradas E on E.cdEntrada = A.cdEntrada
    left join tbLote L on L.cdProduto = A.cdProduto and L.nmLote = A.nmLote
   where not exists (select 1 from tbEntradaLote EL where EL.cdEntrada = A.cdEntrada and EL.cdLote = L.cdLote)
  union all
  select EL.cdEntrada, L.cdProduto, L.nmLote, L.dtFabricacao, L.dtVencimento, EL.cdUsuario,
         coalesce((select sum(A.qtNotaFiscal) from tbEntradaProdutoLote A
                    where A.cdEntrada = EL.cdEntrada and A.cdProduto = L.cdProduto and A.nmLote = L.nmLote), 0),
         EL.qtEntrada, EL.CdUsuarioAuth
    from tbEntradaLote EL
    join Entradas E on E.cdEntrada = EL.cdEntrada
    join tbLote L on L.cdLote = EL.cdLote
)
select X.cdEntrada as "CdEntrada", X.cdProduto as "CdProduto", P.nmProduto as "NmProduto", P.nmEndereco as "NmEndereco",
       X.nmLote as "NmLote", X.dtFabricacao as "DtFabricacao", X.dtVencimento as "DtVencimento",
       X.cdUsuario as "CdUsuario", coalesce(U.nmUsuario, '') as "NmUsuario", sum(X.qtNotaFiscal) as "QtNotaFiscal",
       sum(X.qtEntrada) as "QtEntrada", coalesce(UA.nmUsuario, '') as "NmUsuarioAuth"
  from Linhas X
  join vwProduto P on P.cdProduto = X.cdProduto
  left join tbUsuario U on U.cdUsuario = X.cdUsuario
  left join tbUsuario UA on UA.cdUsuario = X.cdUsuarioAuth and X.cdUsuarioAuth <> 0
 where (:pCdProduto = 0 or X.cdProduto = :pCdProduto)
 group by X.cdEntrada, X.cdProduto, P.nmProduto, P.nmEndereco, X.nmLote, X.dtFabricacao, X.dtVencimento, X.cdUsuario,
          U.nmUsuario, UA.nmUsuario
 order by X.cdEntrada, P.nmProduto, coalesce(U.nmUsuario, ''), X.nmLote
