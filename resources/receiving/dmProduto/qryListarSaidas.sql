-- Open cross-docking volumes (orders of type 2, volumes in status 1 to 3) of the clients of
-- the station, for the product; served: what the volume's checking counted of its batches.
select Cli.cdCliente as "cdCliente", Cli.nmCliente as "nmCliente", Ec.Cor as "Cor", S.cdSaida as "cdSaida",
       V.cdVolume as "cdVolume", VP.qtSolicitada as "qtSolicitada",
       coalesce((select sum(C.qtConferida) from tbSaidaVolumeConferencia C
                 inner join tbLote Lt on Lt.cdLote = C.cdLote
                 where C.cdVolume = V.cdVolume and Lt.cdProduto = VP.cdProduto), 0) as "qtAtendida",
       VP.qtEmbalagem as "qtEmbalagem"
from tbEstacaoCliente Ec
inner join tbCliente Cli on Cli.cdCliente = Ec.cdCliente
inner join tbSaida S on S.cdCliente = Ec.cdCliente and S.cdSaidaTipo = 2
inner join tbSaidaVolume V on V.cdSaida = S.cdSaida and V.cdVolumeStatus in (1, 2, 3)
inner join tbSaidaVolumeProduto VP on VP.cdVolume = V.cdVolume and VP.cdProduto = :pCdProduto
where Ec.cdEstacao = :pCdEstacao
order by S.cdSaida, V.cdVolume
