-- Checking progress of a day's orders of one client (ConferenciaSaida, db/schema/131).
select S.cdSaida as "cdSaida", Sai.dtSaida as "dtSaida", Sai.nrDocumento as "nrDocumento",
       Tip.nmSaidaTipo as "nmSaidaTipo", S.qtVolumes as "qtVolumes", S.qtVolumesConferidos as "qtVolumesConferidos",
       S.qtUnidades as "qtUnidades", S.qtUnidadesConferidas as "qtUnidadesConferidas"
from ConferenciaSaida(:pDtSaida, :pCdEnderecoSetor, :pCdCliente, null) S
join tbSaida Sai on Sai.cdSaida = S.cdSaida
left join tbSaidaTipo Tip on Tip.cdSaidaTipo = Sai.cdSaidaTipo
order by S.cdSaida
