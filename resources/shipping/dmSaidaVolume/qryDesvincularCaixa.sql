-- The volume's box is free again, unless another live volume holds it now.
update tbCaixa Cx set cdCaixaStatus = 1, cdCaixaMotivoRetirada = null
from tbSaidaVolume V
where V.cdVolume = :pCdVolume and Cx.cdCaixa = V.cdCaixa and not CaixaComOutroVolume(V.cdCaixa, V.cdVolume)
