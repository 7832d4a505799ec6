with Linhas as (
  select SP.cdSaida, SP.cdProduto, SP.qtSolicitada, P.cdEnderecoSetor
  from tbSaida S
  join tbSaidaProduto SP on SP.cdSaida = S.cdSaida
  join vwProduto P on P.cdProduto = SP.cdProduto
  where S.dtSaida = cast(:pDataInicial as timestamp)
), Volumes as (
  -- only the volumes of the day's orders: the sums below are joined to the day's lines
  select V.cdVolume, V.cdSaida, V.cdVolumeStatus
  from tbSaida S
  join tbSaidaVolume V on V.cdSaida = S.cdSaida
  where S.dtSaida = cast(:pDataInicial as timestamp)
), NosVolumes as (
  select V.cdSaida, VP.cdProduto,
         sum(case when V.cdVolumeStatus between 1 and 5 then 0 else VP.qtAtendida end) as qtAtendida
  from tbSaidaVolumeProduto VP join Volumes V on V.cdVolume = VP.cdVolume
  group by V.cdSaida, VP.cdProduto
), Lotes as (
  select V.cdSaida, L.cdProduto,
         sum(VL.qtSolicitada) as qtSolicitadaLote,
         sum(case when V.cdVolumeStatus = 11 then VL.qtSolicitada else coalesce(C.qtConferida, 0) end) as qtConferida,
         sum(case when V.cdVolumeStatus between 1 and 5 then VL.qtSolicitada else 0 end) as qtPendente,
         sum(case when V.cdVolumeStatus = 11 then VL.qtSolicitada else 0 end) as qtCancelada
  from tbSaidaVolumeLote VL
  join Volumes V on V.cdVolume = VL.cdVolume
  join tbLote L on L.cdLote = VL.cdLote
  left join (select cdVolume, cdLote, sum(qtConferida) as qtConferida from tbSaidaVolumeConferencia
             where cdVolume in (select cdVolume from Volumes) group by cdVolume, cdLote) C
    on C.cdVolume = VL.cdVolume and C.cdLote = VL.cdLote
  group by V.cdSaida, L.cdProduto
), Faltas as (
  select Li.cdEnderecoSetor,
         case when NV.cdSaida is null then Li.qtSolicitada else 0 end as qtNaoImpressa,
         case when Lo.cdSaida is null then 0 else Li.qtSolicitada - Lo.qtSolicitadaLote end as qtFaltaAutomatica,
         case when Lo.cdSaida is null then 0 else Li.qtSolicitada - Lo.qtConferida end as qtFaltaConferencia,
         coalesce(Lo.qtPendente, 0) as qtPendente,
         coalesce(Lo.qtCancelada, 0) as qtCancelada
  from Linhas Li
  left join NosVolumes NV on NV.cdSaida = Li.cdSaida and NV.cdProduto = Li.cdProduto
  left join Lotes Lo on Lo.cdSaida = Li.cdSaida and Lo.cdProduto = Li.cdProduto
  where Li.qtSolicitada > coalesce(NV.qtAtendida, 0)
)
select F.cdEnderecoSetor as "CdEnderecoSetor", St.nmEnderecoSetor as "NmEnderecoSetor",
       sum(F.qtNaoImpressa)::integer as "qtNaoImpressa", sum(F.qtFaltaAutomatica)::integer as "qtFaltaAutomatica",
       sum(F.qtFaltaConferencia)::integer as "qtFaltaConferencia", sum(F.qtPendente)::integer as "qtPendente",
       sum(F.qtCancelada)::integer as "qtCancelada",
       sum(F.qtFaltaAutomatica + F.qtFaltaConferencia + F.qtCancelada)::integer as "QtFaltaTotal"
from Faltas F
left join tbEnderecoSetor St on St.cdEnderecoSetor = F.cdEnderecoSetor
group by F.cdEnderecoSetor, St.nmEnderecoSetor
