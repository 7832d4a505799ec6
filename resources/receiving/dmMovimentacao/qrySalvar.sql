-- Records a movement already applied to the balances, with the two balances it left: origin
-- 1 (or 7 from the "99999999" address) waiting area, 2 cross docking, 3 segregated, 4 (or 7
-- from another address) the origin address, 5 dispatch area; destination 1 to 5 likewise at
-- the destination address; anything else 0. Addresses 0 are stored as none. An origin address
-- 0 is the waiting area's: the address coded 0 or else the one named "99999999" (no row is
-- written, and none returned, when neither exists).
-- pArea1/pEndereco1/pSaldo1 and pArea2/pEndereco2/pSaldo2 are balances the movement's changes
-- have just returned (area 0: none; the address only for area 4): a balance among them is
-- taken as it is, any other is read.
with Origem as (
  select :pCdEnderecoOrigem::integer as cdEndereco
  where :pCdEnderecoOrigem <> 0
  union all
  (select E.cdEndereco
   from tbEndereco E
   where :pCdEnderecoOrigem = 0 and (E.cdEndereco = 0 or E.nmEndereco = '99999999')
   order by E.cdEndereco <> 0, E.cdEndereco
   limit 1)
), Area as (
  select O.cdEndereco,
         case when :pEstoqueOrigem <> 7 then :pEstoqueOrigem
              when exists (select 1 from tbEndereco E
                           where E.cdEndereco = O.cdEndereco and E.nmEndereco = '99999999') then 1
              else 4 end as Origem
  from Origem O
)
insert into tbMovimentacao (cdUsuario, cdLote, cdEnderecoOrigem, cdEnderecoDestino, DataHora, Origem, Destino,
                            qtMovimentada, qtFinalOrigem, qtFinalDestino, cdMovimentacaoTipo, flgIntegracao)
select :pCdUsuario, :pCdLote, nullif(A.cdEndereco, 0), nullif(:pCdEnderecoDestino, 0), getdate(),
       left(:pOrigem, 255), left(:pDestino, 255), :pQtMovimentada,
       case when A.Origem = :pArea1 and (A.Origem <> 4 or A.cdEndereco = :pEndereco1) then :pSaldo1
            when A.Origem = :pArea2 and (A.Origem <> 4 or A.cdEndereco = :pEndereco2) then :pSaldo2
            else SaldoAreaLote(A.Origem, :pCdLote, A.cdEndereco) end,
       case when :pEstoqueDestino = :pArea1 and (:pArea1 <> 4 or :pCdEnderecoDestino = :pEndereco1) then :pSaldo1
            when :pEstoqueDestino = :pArea2 and (:pArea2 <> 4 or :pCdEnderecoDestino = :pEndereco2) then :pSaldo2
            else SaldoAreaLote(:pEstoqueDestino, :pCdLote, :pCdEnderecoDestino) end,
       :pCdMovimentacaoTipo, :pFlgIntegracao
from Area A
returning cdMovimentacao as "cdMovimentacao", coalesce(cdEnderecoOrigem, 0) as "cdEnderecoOrigem",
          DataHora as "DataHora", qtFinalOrigem as "qtFinalOrigem", qtFinalDestino as "qtFinalDestino"
