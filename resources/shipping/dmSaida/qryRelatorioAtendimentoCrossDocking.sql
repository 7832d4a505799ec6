-- What the cross-docking orders still await of one product: per client, order and the
-- requested and served units of the product's volume lines (volumes processed to checked,
-- status 1 to 6) with the highest of those volume statuses; served are the units being
-- checked for the order (checking rows of the product's batches) when there are any, else the
-- line's served units once picked (status 4 to 6), else 0.
with Linhas as (
  select Sai.cdCliente, Cli.nmCliente, Sai.cdSaida, Sai.dtSaida, Vp.qtSolicitada, Vp.qtAtendida,
         max(Vlm.cdVolumeStatus) as cdVolumeStatus
  from tbSaidaVolumeProduto Vp
  join tbSaidaVolume Vlm on Vlm.cdVolume = Vp.cdVolume
  join tbSaida Sai on Sai.cdSaida = Vlm.cdSaida
  join tbCliente Cli on Cli.cdCliente = Sai.cdCliente
  where Vp.cdProduto = :pCdProduto
    and Vlm.cdVolumeStatus between 1 and 6
    and Sai.cdSaidaTipo = 2
  group by Sai.cdCliente, Cli.nmCliente, Sai.cdSaida, Sai.dtSaida, Vp.qtSolicitada, Vp.qtAtendida
), Conferencia as (
  select Vlm.cdSaida, sum(Cnf.qtConferida) as qtConferida
  from (select distinct cdSaida from Linhas) L
  join tbSaidaVolume Vlm on Vlm.cdSaida = L.cdSaida
  join tbSaidaVolumeConferencia Cnf on Cnf.cdVolume = Vlm.cdVolume
  join tbLote Lt on Lt.cdLote = Cnf.cdLote
  where Lt.cdProduto = :pCdProduto
  group by Vlm.cdSaida
)
select L.cdCliente as "cdCliente", L.nmCliente as "nmCliente", L.cdSaida as "cdSaida", L.dtSaida as "dtSaida",
       L.qtSolicitada as "qtSolicitada",
       cast(case when C.cdSaida is not null then C.qtConferida
                 when L.cdVolumeStatus between 4 and 6 then L.qtAtendida
                 else 0 end as integer) as "qtAtendida"
from Linhas L
left join Conferencia C on C.cdSaida = L.cdSaida
order by L.nmCliente, L.cdSaida
