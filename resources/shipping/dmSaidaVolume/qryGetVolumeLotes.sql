-- pCdProduto 0: every product of the volume.
select Lot.cdProduto as "CdProduto", Vl.cdVolume as "cdVolume", Vl.cdLote as "cdLote",
       Vl.cdEstoqueTipo as "cdEstoqueTipo", Vl.cdEndereco as "cdEndereco",
       Vl.qtSolicitada as "qtSolicitada", Vl.qtAtendida as "qtAtendida",
       Lot.nmLote as "NmLote", Lot.dtFabricacao as "dtFabricacao", Lot.dtVencimento as "dtVencimento"
from tbSaidaVolumeLote Vl
join tbLote Lot on Lot.cdLote = Vl.cdLote
where Vl.cdVolume = :pCdVolume
  and (:pCdProduto = 0 or Lot.cdProduto = :pCdProduto)
order by Vl.cdVolume, Lot.dtVencimento, Vl.cdLote
