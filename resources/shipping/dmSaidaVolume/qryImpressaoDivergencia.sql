-- Picking collector's divergences not yet printed: product lines of returnable boxes (box type
-- 1) served with more units than the collector picked.
select Sc.CdCaixa as "CdCaixa", Vp.cdVolume as "cdVolume", Vp.cdProduto as "cdProduto",
       Vp.qtSolicitada as "qtSolicitada", Vp.qtAtendida as "qtAtendida", Vp.qtEmbalagem as "qtEmbalagem",
       Vp.Separado as "Separado", Vp.QtCorte as "QtCorte", Vp.CdUsuario as "CdUsuario", Vp.DataHora as "DataHora"
from TbSeparacaoCaixa Sc
join tbSaidaVolume V on V.cdVolume = Sc.CdVolume and V.cdCaixaTipo = 1
join tbSaidaVolumeProduto Vp on Vp.cdVolume = Sc.CdVolume
where Sc.PrintDivergencia = 0
  and Vp.Separado is not null and Vp.qtAtendida > 0 and Vp.qtAtendida > Vp.Separado
order by Sc.DtFinalizacao, Vp.cdVolume, Vp.cdProduto
