-- Functions of the outbound reports and production figures.

-- The first moment of month pMes of year pAno and of the month after it; no row when they do
-- not form a month (month outside 1 to 12, year outside 1 to 9999).
create or replace function PeriodoMes(pMes integer, pAno integer)
returns table (Inicio timestamp, Fim timestamp)
language sql immutable
as $$
  select (make_date(least(greatest(pAno, 1), 9999), 1, 1) + (least(greatest(pMes, 1), 12) - 1) * interval '1 month')::timestamp,
         (make_date(least(greatest(pAno, 1), 9999), 1, 1) + least(greatest(pMes, 1), 12) * interval '1 month')::timestamp
  where pMes between 1 and 12 and pAno between 1 and 9999
$$;

-- One user's checking productivity per slot of a window (the outbound individual productivity
-- report): each volume whose checking the user started (status 5) inside the window falls in
-- the slot of that moment ('hour', 'day' or 'month' of it); its time runs to the user's
-- checked row (status 6) of that volume, 0 without one; its units are one per batch line for a
-- closed box (box type 0), else the served units. Every slot from pPrimeiro to pUltimo has a
-- row; productivity is the units per hour, truncated, 0 when no time was taken. Goal and
-- acceptable level come from "saiIndicadoresProdutividadeMeta" and
-- "saiIndicadoresProdutividadeAceitavel": without them there are no rows.
-- pInicio is included when pInicioIncluido, pFim (NULL: no end) is excluded. Seconds are
-- counted as second boundaries crossed, as DateDiff does (defined later in the schema).
create or replace function ProdutividadeIndividualSaida(pCdUsuario integer, pInicio timestamp,
                                                        pInicioIncluido boolean, pFim timestamp,
                                                        pUnidade text, pPrimeiro integer, pUltimo integer)
returns table ("Periodo" integer, "Unidades" integer, "Tempo" integer, "Produtividade" integer,
               "Meta" integer, "Aceitavel" integer)
language sql stable
as $$
  with PorVolume as (
    select cast(case pUnidade when 'hour' then extract(hour from Ini.DataHora)
                              when 'day' then extract(day from Ini.DataHora)
                              else extract(month from Ini.DataHora) end as integer) as Periodo,
           coalesce((select sum(case when Vlm.cdCaixaTipo = 0 then 1 else Vl.qtAtendida end)
                     from tbSaidaVolume Vlm
                     join tbSaidaVolumeLote Vl on Vl.cdVolume = Vlm.cdVolume
                     where Vlm.cdVolume = Ini.cdVolume), 0) as Unidades,
           coalesce(floor(extract(epoch from Fim.DataHora)) - floor(extract(epoch from Ini.DataHora)), 0) as Tempo
    from tbSaidaVolumeHistorico Ini
    left join tbSaidaVolumeHistorico Fim
      on Fim.cdVolume = Ini.cdVolume and Fim.cdVolumeStatus = 6 and Fim.cdUsuario = Ini.cdUsuario
    where Ini.cdUsuario = pCdUsuario and Ini.cdVolumeStatus = 5
      and (Ini.DataHora > pInicio or (pInicioIncluido and Ini.DataHora = pInicio))
      and (pFim is null or Ini.DataHora < pFim)
  ), PorPeriodo as (
    select Slt.Periodo, coalesce(sum(Pv.Unidades), 0) as Unidades, coalesce(sum(Pv.Tempo), 0) as Tempo
    from generate_series(pPrimeiro, pUltimo) as Slt (Periodo)
    left join PorVolume Pv on Pv.Periodo = Slt.Periodo
    group by Slt.Periodo
  )
  select Per.Periodo, cast(Per.Unidades as integer), cast(Per.Tempo as integer),
         case when Per.Tempo = 0 then 0
              else cast(trunc(cast(Per.Unidades as double precision) / Per.Tempo * 3600) as integer) end,
         cast(Met.vlParametro as integer), cast(Ace.vlParametro as integer)
  from PorPeriodo Per
  join tbParametro Met on lower(Met.nmParametro) = lower('saiIndicadoresProdutividadeMeta')
  join tbParametro Ace on lower(Ace.nmParametro) = lower('saiIndicadoresProdutividadeAceitavel')
  order by Per.Periodo
$$;
