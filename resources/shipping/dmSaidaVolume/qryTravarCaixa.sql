-- A box being linked to a volume, locked until the transaction ends (after the volume's order
-- and the volume): its status and whether it is the volume's box already. No row: no such box.
select Cx.cdCaixaStatus as "cdCaixaStatus",
       exists (select 1 from tbSaidaVolume V where V.cdVolume = :pCdVolume and V.cdCaixa = Cx.cdCaixa) as "DoVolume"
from tbCaixa Cx
where Cx.cdCaixa = :pCdCaixa
for update
