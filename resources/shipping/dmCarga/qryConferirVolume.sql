with Ja as (
  select 1 from tbCargaConferencia where cdVolume = :pCdVolume
), Novo as (
  insert into tbCargaConferencia (cdCarga, cdVolume)
  select :pCdCarga, :pCdVolume
  where not exists (select 1 from Ja)
  returning cdVolume
)
select case when exists (select 1 from Ja) then 1 else 0 end as "Conferido"
