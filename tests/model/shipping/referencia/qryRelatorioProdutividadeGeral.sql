-- Checking productivity per day and user: the seconds each volume spent between its first and
-- its last checking row (status 5 started, 6 checked) of that user and day, and the units it
-- holds (a closed box counts one per batch line, any other volume its served units).
-- A volume whose rows of that user and day all carry the same moment takes no time and is left
-- out; a day whose times add up to 0 seconds has a productivity of 0.
with Parametros as (
  select cast(:pDataInicial as timestamp) as DataInicial, cast(:pDataFinal as timestamp) as DataFinal
), Conferencias as (
  select cast(His.DataHora as date) as Data, His.cdUsuario, His.cdVolume,
         DateDiff('second', min(His.DataHora), max(His.DataHora)) as Segundos
  from Parametros Par
  join tbSaidaVolumeHistorico His on His.DataHora between Par.DataInicial and Par.DataFinal
  where His.cdVolumeStatus in (5, 6)
  group by cast(His.DataHora as date), His.cdUsuario, His.cdVolume
  having min(His.DataHora) <> max(His.DataHora)
), Tempos as (
  select Cnf.Data, Cnf.cdUsuario, Usu.nmUsuario, sum(Cnf.Segundos) as Tempo
  from Conferencias Cnf
  join tbUsuario Usu on Usu.cdUsuario = Cnf.cdUsuario
  group by Cnf.Data, Cnf.cdUsuario, Usu.nmUsuario
), Unidades as (
  select Cnf.Data, Cnf.cdUsuario,
         sum(case when Vlm.cdCaixaTipo = 0 then 1 else Vl.qtAtendida end) as Unidades
  from Conferencias Cnf
  join tbSaidaVolume Vlm on Vlm.cdVolume = Cnf.cdVolume
  join tbSaidaVolumeLote Vl on Vl.cdVolume = Cnf.cdVolume
  group by Cnf.Data, Cnf.cdUsuario
)
select cast(Tmp.Data as timestamp) as "Data", Tmp.cdUsuario as "CdUsuario", Tmp.nmUsuario as "nmUsuario",
       Uni.Unidades as "Unidades", Tmp.Tempo as "Tempo",
       case when Tmp.Tempo = 0 then 0
            else trunc(cast(Uni.Unidades as double precision) / Tmp.Tempo * 3600) end as "Produtividade"
from Unidades Uni
join Tempos Tmp on Tmp.Data = Uni.Data and Tmp.cdUsuario = Uni.cdUsuario
