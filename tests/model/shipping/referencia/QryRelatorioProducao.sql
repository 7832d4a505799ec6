with Saidas as (
  select S.cdSaida, S.cdSaidaStatus
  from tbSaida S
  join tbSaidaTipo ST on ST.cdSaidaTipo = S.cdSaidaTipo
  join tbCliente C on C.cdCliente = S.cdCliente
  join tbRota R on R.cdRota = C.cdRota
  join tbSaidaStatus SS on SS.cdSaidaStatus = S.cdSaidaStatus
  where S.dtSaida between cast(:pDataInicial as timestamp) and cast(:pDataInicial as timestamp)
), Solicitado as (
  select SP.cdSaida, P.cdEnderecoSetor, sum(SP.qtSolicitada) as qtSolicitada
  from tbSaidaProduto SP
  join Saidas S on S.cdSaida = SP.cdSaida
  join vwProduto P on P.cdProduto = SP.cdProduto
  group by SP.cdSaida, P.cdEnderecoSetor
), Atendido as (
  select V.cdSaida, P.cdEnderecoSetor, sum(VL.qtAtendida) as qtAtendida
  from tbSaidaVolumeLote VL
  join tbSaidaVolume V on V.cdVolume = VL.cdVolume
  join Saidas S on S.cdSaida = V.cdSaida
  join tbLote L on L.cdLote = VL.cdLote
  join vwProduto P on P.cdProduto = L.cdProduto
  where V.cdVolumeStatus >= 6 and V.cdVolumeStatus <> 11 and S.cdSaidaStatus <> 6
  group by V.cdSaida, P.cdEnderecoSetor
)
select So.cdEnderecoSetor as "CdEnderecoSetor", St.nmEnderecoSetor as "nmEnderecoSetor",
       sum(So.qtSolicitada)::integer as "QtSolicitada", coalesce(sum(A.qtAtendida), 0)::integer as "qtAtendida"
from Solicitado So
left join Atendido A on A.cdSaida = So.cdSaida and A.cdEnderecoSetor is not distinct from So.cdEnderecoSetor
left join tbEnderecoSetor St on St.cdEnderecoSetor = So.cdEnderecoSetor
where So.qtSolicitada > 0
group by So.cdEnderecoSetor, St.nmEnderecoSetor
order by St.nmEnderecoSetor
