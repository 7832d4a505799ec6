-- Per batch of the product (announced by the invoice or with any line): checked, segregated
-- and returned units from the confirmed and the work lines, of the user, of user 0 or, for
-- user 0, of everyone; the announced quantity of the batch's number (0 when not announced).
with Linhas as (
  select cdLote, cdUsuario, qtEntrada, 0 as qtSegregada, 0 as qtDevolvida from tbEntradaLote where cdEntrada = :pCdEntrada
  union all
  select cdLote, cdUsuario, qtEntrada, 0, 0 from tbEntradaConferenciaLote where cdEntrada = :pCdEntrada
  union all
  select cdLote, cdUsuario, 0, qtSegregada, 0 from tbEntradaSegregado where cdEntrada = :pCdEntrada
  union all
  select cdLote, cdUsuario, 0, qtSegregada, 0 from tbEntradaConferenciaSegregado where cdEntrada = :pCdEntrada
  union all
  select cdLote, cdUsuario, 0, 0, qtDevolvida from tbEntradaDevolucao where cdEntrada = :pCdEntrada
  union all
  select cdLote, cdUsuario, 0, 0, qtDevolvida from tbEntradaConferenciaDevolucao where cdEntrada = :pCdEntrada
), Somas as (
  select cdLote,
         sum(case when :pCdUsuario = 0 or cdUsuario in (0, :pCdUsuario) then qtEntrada else 0 end) as qtEntrada,
         sum(case when :pCdUsuario = 0 or cdUsuario in (0, :pCdUsuario) then qtSegregada else 0 end) as qtSegregada,
         sum(case when :pCdUsuario = 0 or cdUsuario in (0, :pCdUsuario) then qtDevolvida else 0 end) as qtDevolvida
    from Linhas group by cdLote
), Anunciados as (
  select nmLote, sum(qtNotaFiscal) as qtNotaFiscal
    from tbEntradaProdutoLote where cdEntrada = :pCdEntrada and cdProduto = :pCdProduto group by nmLote
)
select L.cdLote as "cdLote", L.nmLote as "nmLote", L.dtFabricacao as "dtFabricacao", L.dtVencimento as "dtVencimento",
       coalesce(A.qtNotaFiscal, 0) as "qtNotaFiscal", coalesce(S.qtEntrada, 0) as "qtEntrada",
       coalesce(S.qtSegregada, 0) as "qtSegregada", coalesce(S.qtDevolvida, 0) as "qtDevolvida"
  from tbLote L
  left join Anunciados A on A.nmLote = L.nmLote
  left join Somas S on S.cdLote = L.cdLote
 where L.cdProduto = :pCdProduto and (A.nmLote is not null or S.cdLote is not null)
 order by L.nmLote, L.cdLote
