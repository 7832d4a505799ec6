update tbCarga
set cdCargaStatus = :pCdCargaStatus,
    dtExpedicao = case when :pCdCargaStatus = 6 then getdate() else dtExpedicao end
where cdCarga = :pCdCarga
