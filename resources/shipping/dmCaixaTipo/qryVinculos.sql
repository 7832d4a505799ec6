-- Links that keep a box type active: an active route (status 1), a box not withdrawn
-- (status 4) or a volume not yet in transit, delivered or cancelled (9, 10, 11).
select (exists (select 1 from tbRota where cdCaixaTipo = :pCdCaixaTipo and cdRotaStatus = 1)
        or exists (select 1 from tbCaixa where cdCaixaTipo = :pCdCaixaTipo and cdCaixaStatus <> 4)
        or exists (select 1 from tbSaidaVolume where cdCaixaTipo = :pCdCaixaTipo
                   and cdVolumeStatus not in (9, 10, 11))) as "Vinculado"
