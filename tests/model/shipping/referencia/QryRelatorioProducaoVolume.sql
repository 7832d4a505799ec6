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
       (select count(*) from tbSaidaVolumeHistorico H
         where H.cdVolumeStatus = 5 and H.DataHora >= cast(:pDataInicial as timestamp)::date
           and H.DataHora < cast(:pDataInicial as timestamp)::date + 1
           and not exists (select 1 from tbSaidaVolumeHistorico H2
                           where H2.cdVolume = H.cdVolume and H2.cdVolumeStatus in (1, 2)))::integer as "VolExtra"
where exists (select 1 from Saidas)
