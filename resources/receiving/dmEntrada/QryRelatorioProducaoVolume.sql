-- The production indicator's order and volume counts of a day: the day's orders (order date =
-- the day), their volumes per status, and the extra volumes: those whose checking started
-- (status 5) that day, of any order, without ever having been processed or printed (no history
-- row with status 1 or 2), the kept checking rows marked as never processed
-- (tbSaidaResumoConferencia, db/schema/150: one per history row of status 5).
with Saidas as (
  select S.cdSaida, S.cdSaidaStatus from tbSaida S where S.dtSaida = cast(:pDataInicial as timestamp)
), Volumes as (
  select V.* from tbSaidaVolume V join Saidas S on S.cdSaida = V.cdSaida
)
select cast(:pDataInicial as timestamp) as "dtSaida",
       (select count(*) from Saidas)::integer as "NSaida",
       (select count(*) from Volumes)::integer as "Volumes",
       (select count(*) from Volumes where cdCaixaTipo = 0)::integer as "CxaFechada",
       (select count(*) from Saidas where cdSaidaStatus = 1)::integer as "PedNaoProc",
       (select count(*) from Volumes where cdVolumeStatus = 1)::integer as "Processados",
       (select count(*) from Volumes where cdVolumeStatus = 2)::integer as "Impressos",
       (select count(*) from Volumes where cdVolumeStatus = 3)::integer as "EmSeparacao",
       (select count(*) from Volumes where cdVolumeStatus = 4)::integer as "Separados",
       (select count(*) from Volumes where cdVolumeStatus = 5)::integer as "EmConferencia",
       (select count(*) from Volumes where cdVolumeStatus = 6)::integer as "Conferidos",
       (select count(*) from Volumes where cdVolumeStatus = 7)::integer as "EmExpedicao",
       (select count(*) from Volumes where cdVolumeStatus = 8)::integer as "Carregados",
       (select count(*) from Volumes where cdVolumeStatus = 9)::integer as "EmTransito",
       (select count(*) from Volumes where cdVolumeStatus = 10)::integer as "Entregues",
       (select count(*) from Volumes where cdVolumeStatus = 11)::integer as "Cancelados",
       (select count(*) from tbSaidaResumoConferencia Cnf
         where Cnf.SemProcessamento and Cnf.DataHoraInicio >= cast(:pDataInicial as timestamp)::date
           and Cnf.DataHoraInicio < cast(:pDataInicial as timestamp)::date + 1)::integer as "VolExtra"
where exists (select 1 from Saidas)
