-- Time-worked texts of the picking indicators, and their goal parameters.

-- DATEDIFF as the workstations' former server counted it: the number of unit boundaries
-- crossed between two moments, not the elapsed time cut to the unit. From 08:00:59 to
-- 08:01:00 is 1 minute and 1 second; between two times of day it is 0 days. Units: 'day',
-- 'hour', 'minute', 'second'.
create or replace function DateDiff(pUnidade text, pInicio timestamp, pFim timestamp) returns bigint
  language sql immutable parallel safe
  as $$
    select (floor(extract(epoch from pFim) / u) - floor(extract(epoch from pInicio) / u))::bigint
    from (select case lower(pUnidade) when 'day' then 86400 when 'hour' then 3600
                                      when 'minute' then 60 when 'second' then 1 end as u) unidade
  $$;

create or replace function DateDiff(pUnidade text, pInicio time, pFim time) returns bigint
  language sql immutable parallel safe
  as $$ select DateDiff(pUnidade, date '2000-01-01' + pInicio, date '2000-01-01' + pFim) $$;

-- Time worked between the first and the last moment of a day of work, as "hh:mm:ss":
-- hours = minutes crossed / 60, minutes = minutes crossed % 60, seconds = seconds crossed % 60,
-- each left-padded with "00" and cut to its last two characters.
create or replace function HorasTrabalhadas(pInicio time, pFim time) returns varchar
  language sql immutable parallel safe
  as $$
    select right('00' || cast(DateDiff('minute', pInicio, pFim) / 60 as varchar), 2) || ':' ||
           right('00' || cast(DateDiff('minute', pInicio, pFim) % 60 as varchar), 2) || ':' ||
           right('00' || cast(DateDiff('second', pInicio, pFim) % 60 as varchar), 2)
  $$;

-- A total of seconds worked over a period as "Nd hh:mm:ss" (90000 -> "1d 01:00:00").
create or replace function TempoPeriodo(pSegundos bigint) returns varchar
  language sql immutable parallel safe
  as $$
    select cast(pSegundos / 86400 as varchar) || 'd ' ||
           right('0' || cast((pSegundos / 3600) % 24 as varchar), 2) || ':' ||
           right('0' || cast((pSegundos / 60) % 60 as varchar), 2) || ':' ||
           right('0' || cast(pSegundos % 60 as varchar), 2)
  $$;

-- Seconds of a "hh:mm:ss" text.
create or replace function SegundosDoTexto(pHoras varchar) returns integer
  language sql immutable parallel safe
  as $$
    select (extract(hour from cast(pHoras as time)) * 3600 + extract(minute from cast(pHoras as time)) * 60
            + extract(second from cast(pHoras as time)))::integer
  $$;

-- The fractional picking indicator's daily rows: per picker (the user row may be missing) and
-- day of picking within the period, the units requested and picked, the first and last time
-- of day, the volumes, the time worked between them ("hh:mm:ss") and the goal and acceptable
-- level as stored (no rows at all when either is missing). pCdUsuario 0 takes every picker;
-- pSetores the products' sectors, NULL or empty for every sector (a product without a sector
-- then counts too). The per-day statement shows these rows, the per-period one adds them up
-- per picker. Inlined into both (stable, one select). Sorted as the per-day statement shows
-- them: the grouping then sorts once for both, as it did with the rule written in place (that
-- statement still orders its rows itself).
create or replace function SeparacaoDiaria(pData1 date, pData2 date, pCdUsuario integer, pSetores integer[])
  returns table (CdUsuario integer, NmUsuario varchar, Dia date, QtSolicitada bigint, QtAtendida bigint,
                 Inicio time, Termino time, QtVol bigint, HrTrab varchar, IndSepMet varchar, IndSepAce varchar)
  language sql stable parallel safe
  as $$
  select Vp.CdUsuario, Usu.NmUsuario, cast(Vp.DataHora as date),
         sum(Vp.QtAtendida), sum(Vp.Separado * Vp.QtEmbalagem),
         min(cast(Vp.DataHora as time)), max(cast(Vp.DataHora as time)),
         count(distinct Vp.CdVolume),
         HorasTrabalhadas(min(cast(Vp.DataHora as time)), max(cast(Vp.DataHora as time))),
         Param3.IndSepMet, Param4.IndSepAce
  from TbSaidaVolumeProduto Vp
  left join vwProduto Prd on Prd.CdProduto = Vp.CdProduto
  left join TbUsuario Usu on Usu.CdUsuario = Vp.CdUsuario
  cross join lateral (select vlParametro as IndSepMet from TbParametro
                      where lower(nmParametro) = lower('saiIndicadorSeparacaoMeta')) Param3
  cross join lateral (select vlParametro as IndSepAce from TbParametro
                      where lower(nmParametro) = lower('saiIndicadorSeparacaoAceitavel')) Param4
  where (Vp.DataHora >= pData1 and Vp.DataHora < pData2 + 1)
    and (pCdUsuario = 0 or (pCdUsuario <> 0 and Usu.CdUsuario = pCdUsuario))
    and (coalesce(cardinality(pSetores), 0) = 0 or Prd.CdEnderecoSetor = any(pSetores))
  group by Vp.CdUsuario, Usu.NmUsuario, cast(Vp.DataHora as date), Param3.IndSepMet, Param4.IndSepAce
  order by cast(Vp.DataHora as date), Usu.NmUsuario nulls first
$$;

-- Goal and acceptable level of units picked per user and day (the picking indicators return
-- no rows without them). Same codes as in the demo parameters, so either may come first.
insert into tbParametro (cdParametro, nmParametro, vlParametro)
select v.cd, v.nm, v.vl
from (values (8, 'saiIndicadorSeparacaoMeta', '150'), (9, 'saiIndicadorSeparacaoAceitavel', '120')) v (cd, nm, vl)
where not exists (select 1 from tbParametro where lower(nmParametro) = lower(v.nm))
on conflict (cdParametro) do nothing;
