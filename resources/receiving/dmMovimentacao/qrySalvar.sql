-- A movement whole: its balance changes (pAreas/pEnderecos/pQtds, in the order to apply
-- them) and its row with the two balances it left, in one call (Movimentar, db/schema/038).
-- Fails ("Endereço não encontrado!") when the origin address is 0 and the waiting area has none.
select cdMovimentacao as "cdMovimentacao", cdEnderecoOrigem as "cdEnderecoOrigem", DataHora as "DataHora",
       qtFinalOrigem as "qtFinalOrigem", qtFinalDestino as "qtFinalDestino"
from Movimentar(:pCdLote, :pAreas::integer[], :pEnderecos::integer[], :pQtds::integer[], :pCdSegregadoMotivo,
                :pCdUsuario, :pEstoqueOrigem, :pOrigem, :pCdEnderecoOrigem, :pEstoqueDestino, :pDestino,
                :pCdEnderecoDestino, :pQtMovimentada, :pCdMovimentacaoTipo, :pFlgIntegracao)
