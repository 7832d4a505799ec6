-- The legacy log of a movement into (0) or out of (any other value) the segregated area,
-- "88888888" standing for it; returns the address's stored code. Nothing is written for an
-- unknown batch or address.
with Lote as (
  select cdProduto, nmLote, dtFabricacao, dtVencimento from tbLote where cdLote = :pCdLote
), Endereco as (
  select nmEndereco from tbEndereco where cdEndereco = :pCdEndereco
)
insert into MovimentacaoEstoque (CodProduto, Lote, DtFabricacao, DtVencimento, QtdMovimentacao, EnderecoOrigem,
                                 EnderecoDestino, DataHora, Usuario)
select L.cdProduto, L.nmLote, L.dtFabricacao, L.dtVencimento, :pQtMov,
       case when :pTpMovimentacao = 0 then E.nmEndereco else '88888888' end,
       case when :pTpMovimentacao = 0 then '88888888' else E.nmEndereco end,
       getdate(), left(:pUsuario, 50)
from Lote L cross join Endereco E
returning case when :pTpMovimentacao = 0 then EnderecoOrigem else EnderecoDestino end as "NmEndereco"
