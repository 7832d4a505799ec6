select Lot.cdProduto as "cdProduto", Cnf.cdLote as "cdLote", Lot.nmLote as "nmLote",
       Lot.dtVencimento as "dtVencimento", Cnf.cdEstoqueTipo as "cdEstoqueTipo",
       coalesce(Cnf.cdEndereco, 0) as "cdEndereco", Cnf.qtSolicitada as "qtSolicitada",
       Cnf.qtConferida as "qtConferida"
from tbSaidaVolumeConferencia Cnf
join tbLote Lot on Lot.cdLote = Cnf.cdLote
where Cnf.cdVolume = :pCdVolume
order by Lot.cdProduto, Lot.dtVencimento, Cnf.cdLote, Cnf.cdEstoqueTipo, coalesce(Cnf.cdEndereco, 0)
