-- The load's orders become the chosen ones: the others leave it, and a chosen order on another
-- load leaves that one. The scans of the volumes of every order that leaves a load go with it:
-- scanned there, a volume could never be scanned on the load it goes to.
with Antes as (
  select S.cdSaida, S.cdCarga, S.cdSaida = any(cast(:pCodigos as bigint[])) as Escolhida
  from tbSaida S
  where S.cdCarga = :pCdCarga or S.cdSaida = any(cast(:pCodigos as bigint[]))
), Saidas as (
  update tbSaida S
  set cdCarga = case when A.Escolhida then :pCdCarga end
  from Antes A
  where A.cdSaida = S.cdSaida
  returning S.cdSaida
)
delete from tbCargaConferencia C
using Antes A, tbSaidaVolume V
where V.cdSaida = A.cdSaida and C.cdVolume = V.cdVolume and C.cdCarga = A.cdCarga
  and (A.cdCarga <> :pCdCarga or not A.Escolhida)
