-- A driver or a truck of the carrier on an active route (status 1) or on a load not yet
-- delivered (status 7).
select (exists (select 1
                from tbTransportadoraMotorista Mt
                where Mt.cdTransportadora = :pCdTransportadora
                  and (exists (select 1 from tbRota Rt where Rt.cdMotorista = Mt.cdMotorista and Rt.cdRotaStatus = 1)
                       or exists (select 1 from tbCarga Cg where Cg.cdMotorista = Mt.cdMotorista and Cg.cdCargaStatus <> 7)))
        or exists (select 1
                   from tbTransportadoraCaminhao Cm
                   where Cm.cdTransportadora = :pCdTransportadora
                     and (exists (select 1 from tbRota Rt where Rt.cdCaminhao = Cm.cdCaminhao and Rt.cdRotaStatus = 1)
                          or exists (select 1 from tbCarga Cg where Cg.cdCaminhao = Cm.cdCaminhao and Cg.cdCargaStatus <> 7)))
       ) as "Vinculado"
