-- One product picked by the collector. By units (pConferencia 0): the units picked, the cut is
-- what was served less them. By packages: the packages picked, the served units become them and
-- the cut what was served less them; a line left short of what was requested records a picking
-- error at the product's address.
with Linha as (
  update tbSaidaVolumeProduto Vp
  set Separado = :pQtde, CdUsuario = :pCdUsuario, DataHora = getdate(),
      QtCorte = case when :pConferencia = 0 then Vp.qtAtendida - :pQtde
                     else Vp.qtAtendida - :pQtde * Vp.qtEmbalagem end,
      qtAtendida = case when :pConferencia = 0 then Vp.qtAtendida else :pQtde * Vp.qtEmbalagem end
  where Vp.cdVolume = :pCdVolume and Vp.cdProduto = :pCdProduto
  returning Vp.qtSolicitada, Vp.qtAtendida
)
insert into tbSaidaVolumeErroSeparacao (cdErroSeparacao, dtErroSeparacao, cdVolume, cdProduto, cdEndereco, cdErroTipo)
select ProximoCodigo('tbSaidaVolumeErroSeparacao', 'cdErroSeparacao'), getdate(), :pCdVolume, :pCdProduto,
       (select Prd.cdEndereco from tbProduto Prd where Prd.cdProduto = :pCdProduto), 1
from Linha
where :pConferencia <> 0 and Linha.qtSolicitada - Linha.qtAtendida > 0
