update tbSaida
set cdCarga = case when cdSaida = any(cast(:pCodigos as bigint[])) then :pCdCarga end
where cdCarga = :pCdCarga or cdSaida = any(cast(:pCodigos as bigint[]))
