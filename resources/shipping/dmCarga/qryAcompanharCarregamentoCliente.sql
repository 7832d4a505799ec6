select S.cdSaida as "cdSaida", S.dtSaida as "dtSaida", S.nrDocumento as "nrDocumento", S.cdSaidaTipo as "cdSaidaTipo",
       T.nmSaidaTipo as "nmSaidaTipo", A.qtVolumes as "qtVolumes", A.qtVolumesCarregados as "qtVolumesCarregados"
from vwCargaAcompanhamento A
join tbSaida S on S.cdSaida = A.cdSaida
join tbSaidaTipo T on T.cdSaidaTipo = S.cdSaidaTipo
where A.cdCliente = :pCdCliente
order by S.cdSaida
