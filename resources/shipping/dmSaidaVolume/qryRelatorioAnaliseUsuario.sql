-- Dispatch registrations (history rows of status 7) of one user (0 = every user) between two
-- days (a null day bounds nothing). QtVol: the registrations of the row's user; TotVol: all.
with Registro as (
  select H.cdVolume, H.cdUsuario, H.DataHora
  from tbSaidaVolumeHistorico H
  where H.cdVolumeStatus = 7
    and (:pCdUsuario = 0 or H.cdUsuario = :pCdUsuario)
    and (:pDataInicial is null or H.DataHora >= :pDataInicial)
    and (:pDataFinal is null or H.DataHora < :pDataFinal + 1)
)
select V.cdSaida as "CdSaida", Sai.dtSaida as "Dtsaida", R.cdVolume as "CdVolume", St.nmVolumeStatus as "nmVolumeStatus",
       R.DataHora as "DataHora", R.cdUsuario as "CdUsuario", coalesce(Usu.nmUsuario, '') as "nmUsuario",
       count(*) over (partition by R.cdUsuario) as "QtVol", count(*) over () as "TotVol"
from Registro R
join tbSaidaVolume V on V.cdVolume = R.cdVolume
join tbSaida Sai on Sai.cdSaida = V.cdSaida
join tbSaidaVolumeStatus St on St.cdVolumeStatus = V.cdVolumeStatus
left join tbUsuario Usu on Usu.cdUsuario = R.cdUsuario
order by Usu.nmUsuario, R.DataHora, R.cdVolume
