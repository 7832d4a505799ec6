-- A write-off of legacy segregated stock: the quantity leaves the row of product, batch and
-- legacy reason, and the write-off row is written only when that row exists for a batch known
-- to tbLote. Returns how many batches and stock rows it found and the row's new quantity.
with Motivo as (
  select case when :pCodMotivo <= 1000 then :pCodMotivo else :pCodMotivo + 20000 end as CodMotivo
), Lote as (
  select Lt.dtFabricacao, Lt.dtVencimento from tbLote Lt where Lt.cdProduto = :pCodProduto and Lt.nmLote = :pLote
), Alterado as (
  update EstoqueSegregado Es set Quantidade = Es.Quantidade - :pQuantidade
  from Motivo M
  where Es.CodProduto = :pCodProduto and Es.Lote = :pLote and Es.CodMotivo = M.CodMotivo
    and exists (select 1 from Lote)
  returning Es.Quantidade
), Baixa as (
  insert into EstoqueSegregadoBaixa (DataHora, CodMotivo, CodProduto, Lote, DtFabricacao, DtVencimento, Quantidade,
                                     NumeroNotaFiscal, Usuario)
  select getdate(), M.CodMotivo, :pCodProduto, :pLote, L.dtFabricacao, L.dtVencimento, :pQuantidade,
         left(:pDocumento, 20), left(:pUsuario, 50)
  from Motivo M cross join Lote L
  where exists (select 1 from Alterado)
  returning 1
)
select (select count(*) from Lote) as "Lotes", (select count(*) from Alterado) as "Alterados",
       (select min(Quantidade) from Alterado) as "Quantidade", (select count(*) from Baixa) as "Baixas"
