-- The truck on an active route (status 1) or on a load not yet delivered (status 7).
select (exists (select 1 from tbRota where cdCaminhao = :pCdCaminhao and cdRotaStatus = 1)
        or exists (select 1 from tbCarga where cdCaminhao = :pCdCaminhao and cdCargaStatus <> 7)) as "Vinculado"
