-- Checking productivity per day and user: the seconds each volume spent between its first and
-- its last checking row (status 5 started, 6 checked) of that user and day, and the units it
-- holds (a closed box counts one per batch line, any other volume its served units).
-- A volume whose rows of that user and day all carry the same moment takes no time and is left
-- out; a day whose times add up to 0 seconds has a productivity of 0.
-- A user has at most one row of each status per volume: the kept rows per volume and user
-- (tbSaidaResumoConferencia, db/schema/150) hold both moments and the day of a checking
-- started and ended on one day at different moments, and only those are read (their partial
-- index); both moments must lie in the period. The seconds are counted as second boundaries
-- crossed, as DateDiff does. The units are the volumes' totals kept by triggers
-- (tbSaidaVolumeResumo), read by the range of the checked volumes' codes (codes grow with time).
with Parametros as (
  select cast(:pDataInicial as timestamp) as DataInicial, cast(:pDataFinal as timestamp) as DataFinal
), Conferencias as materialized (
  select Cnf.DiaConferencia as Data, Cnf.cdUsuario, Cnf.cdVolume,
         cast(floor(extract(epoch from greatest(Cnf.DataHoraInicio, Cnf.DataHoraFim)))
              - floor(extract(epoch from least(Cnf.DataHoraInicio, Cnf.DataHoraFim))) as bigint) as Segundos
  from Parametros Par
  join tbSaidaResumoConferencia Cnf
    on Cnf.DiaConferencia between cast(Par.DataInicial as date) and cast(Par.DataFinal as date)
  where Cnf.DataHoraInicio between Par.DataInicial and Par.DataFinal
    and Cnf.DataHoraFim between Par.DataInicial and Par.DataFinal
), Tempos as (
  select Cnf.Data, Cnf.cdUsuario, Usu.nmUsuario, sum(Cnf.Segundos) as Tempo
  from Conferencias Cnf
  join tbUsuario Usu on Usu.cdUsuario = Cnf.cdUsuario
  group by Cnf.Data, Cnf.cdUsuario, Usu.nmUsuario
), Faixa as materialized (
  select min(cdVolume) as Menor, max(cdVolume) as Maior from Conferencias
), Volumes as materialized (
  select Vlm.cdVolume,
         case when Vlm.cdCaixaTipo = 0 then Vlm.qtLinhasLote else cast(Vlm.qtAtendidaLote as integer) end as Unidades
  from Faixa Fx
  join tbSaidaVolumeResumo Vlm on Vlm.cdVolume between Fx.Menor and Fx.Maior
  where Vlm.qtLinhasLote > 0
), Unidades as (
  select Cnf.Data, Cnf.cdUsuario, sum(Vol.Unidades) as Unidades
  from Conferencias Cnf
  join Volumes Vol on Vol.cdVolume = Cnf.cdVolume
  group by Cnf.Data, Cnf.cdUsuario
)
select cast(Tmp.Data as timestamp) as "Data", Tmp.cdUsuario as "CdUsuario", Tmp.nmUsuario as "nmUsuario",
       Uni.Unidades as "Unidades", Tmp.Tempo as "Tempo",
       case when Tmp.Tempo = 0 then 0
            else trunc(cast(Uni.Unidades as double precision) / Tmp.Tempo * 3600) end as "Produtividade"
from Unidades Uni
join Tempos Tmp on Tmp.Data = Uni.Data and Tmp.cdUsuario = Uni.cdUsuario
