with Historico as (
  select H.cdVolume, H.DataHora, V.cdVolumeStatus, S.dtSaida
  from tbSaidaVolumeHistorico H
  join tbSaidaVolume V on V.cdVolume = H.cdVolume
  join tbSaida S on S.cdSaida = V.cdSaida
  where H.cdVolumeStatus = 6 and H.DataHora <= cast(:pDataInicial as timestamp)
    and extract(dow from S.dtSaida) = extract(dow from cast(:pDataInicial as timestamp))
), Datas as (
  select distinct DataHora::date as Data from Historico order by 1 desc limit 45
), PorData as (
  select D.Data, (max(H.DataHora) - min(H.DataHora)) as Tempo,
         count(case when H.cdVolumeStatus between 7 and 10 then 1 end) as VolProd
  from Datas D join Historico H on H.DataHora::date = D.Data
  group by D.Data
), Atendido as (
  select S.dtSaida::date as Data,
         sum(case when V.cdVolumeStatus between 6 and 10 then VL.qtAtendida else 0 end) as PrdAtendida,
         sum(case when V.cdVolumeStatus < 6 then VL.qtAtendida else 0 end) as PrdPend
  from tbSaida S
  join tbSaidaVolume V on V.cdSaida = S.cdSaida
  join tbSaidaVolumeLote VL on VL.cdVolume = V.cdVolume
  where S.dtSaida::date in (select Data from PorData)
  group by S.dtSaida::date
), Final as (
  select H.DataHora::date as Data, max(H.DataHora) as FinalProd
  from tbSaidaVolumeHistorico H
  where H.DataHora::date in (select Data from PorData)
  group by H.DataHora::date
)
select P.Data::timestamp as "Data", ('00:00:00'::time + P.Tempo) as "Tempo", P.VolProd::integer as "VolProd",
       coalesce(A.PrdAtendida, 0)::integer as "PrdAtendida", coalesce(A.PrdPend, 0)::integer as "PrdPend",
       F.FinalProd as "FinalProd"
from PorData P
left join Atendido A on A.Data = P.Data
left join Final F on F.Data = P.Data
order by P.Data desc
limit 5
