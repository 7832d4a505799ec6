-- Picking collector's divergences not yet printed of the orders between two days: product
-- lines of returnable boxes (box type 1) served with more units than the packages picked hold.
-- Run as an ad-hoc statement: data1 and data2 are its two positional values.
select Sc.CdCaixa as "CdCaixa", Vp.cdVolume as "cdVolume", Vp.cdProduto as "cdProduto",
       Vp.qtSolicitada as "qtSolicitada", Vp.qtAtendida as "qtAtendida", Vp.qtEmbalagem as "qtEmbalagem",
       Vp.Separado as "Separado", Vp.QtCorte as "QtCorte", Vp.CdUsuario as "CdUsuario", Vp.DataHora as "DataHora"
from TbSeparacaoCaixa Sc
join tbSaidaVolume V on V.cdVolume = Sc.CdVolume and V.cdCaixaTipo = 1
join tbSaida Sai on Sai.cdSaida = V.cdSaida
join tbSaidaVolumeProduto Vp on Vp.cdVolume = Sc.CdVolume
where Sc.PrintDivergencia = 0
  and Sai.dtSaida between :data1::timestamp and :data2::timestamp
  and Vp.Separado is not null and Vp.qtAtendida > 0 and Vp.qtAtendida > Vp.Separado * Vp.qtEmbalagem
order by Sc.DtFinalizacao, Vp.cdVolume, Vp.cdProduto
