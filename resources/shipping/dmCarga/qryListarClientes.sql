select sum(Lst.Ativo) as "Ativo", Cli.cdCliente as "cdCliente", Cli.nmCliente as "nmCliente", Cli.cdRota as "cdRota",
       Cli.OrdemRota as "OrdemRota", sum(Lst.qtVolumes) as "qtVolumes"
from (
  select 0 as Ativo, Cl.cdCliente, 0 as qtVolumes
  from tbCarga Cg
  join tbCliente Cl on Cl.cdRota = Cg.cdRota
  where Cg.cdCarga = :pCdCarga
  union all
  select 1, S.cdCliente, count(V.cdVolume)
  from tbSaida S
  left join tbSaidaVolume V on V.cdSaida = S.cdSaida and V.cdVolumeStatus <> 11
  where S.cdCarga = :pCdCarga
  group by S.cdCliente
) Lst
join tbCliente Cli on Cli.cdCliente = Lst.cdCliente
where cast(Lst.Ativo as text) like :pAtivo
group by Cli.cdCliente, Cli.nmCliente, Cli.cdRota, Cli.OrdemRota
order by Cli.OrdemRota, Cli.cdCliente
