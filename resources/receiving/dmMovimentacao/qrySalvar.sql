-- Records a movement already applied to the balances, with the two balances it left: origin
-- 1 (or 7 from the "99999999" address) waiting area, 2 cross docking, 3 segregated, 4 (or 7
-- from another address) the origin address, 5 dispatch area; destination 1 to 5 likewise at
-- the destination address; anything else 0. Addresses 0 are stored as none.
insert into tbMovimentacao (cdUsuario, cdLote, cdEnderecoOrigem, cdEnderecoDestino, DataHora, Origem, Destino,
                            qtMovimentada, qtFinalOrigem, qtFinalDestino, cdMovimentacaoTipo, flgIntegracao)
select :pCdUsuario, :pCdLote, nullif(:pCdEnderecoOrigem, 0), nullif(:pCdEnderecoDestino, 0), getdate(),
       left(:pOrigem, 255), left(:pDestino, 255), :pQtMovimentada,
       SaldoAreaLote(case when :pEstoqueOrigem <> 7 then :pEstoqueOrigem
                          when exists (select 1 from tbEndereco E
                                       where E.cdEndereco = :pCdEnderecoOrigem and E.nmEndereco = '99999999') then 1
                          else 4 end,
                     :pCdLote, :pCdEnderecoOrigem),
       SaldoAreaLote(:pEstoqueDestino, :pCdLote, :pCdEnderecoDestino),
       :pCdMovimentacaoTipo, :pFlgIntegracao
returning cdMovimentacao as "cdMovimentacao", DataHora as "DataHora", qtFinalOrigem as "qtFinalOrigem",
          qtFinalDestino as "qtFinalDestino"
