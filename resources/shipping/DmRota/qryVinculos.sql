-- A load of the route not yet delivered (status 7).
select exists (select 1 from tbCarga where cdRota = :pCdRota and cdCargaStatus <> 7) as "Vinculado"
