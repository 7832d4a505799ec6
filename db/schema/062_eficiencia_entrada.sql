-- (The efficiency per day, EficienciaEntradaPorDia, lives with the day totals it reads:
-- 151_entrada_resumo_dia.sql.)

-- Goal and acceptable level of receiving efficiency, as whole percentages (a comma or a point
-- as decimal mark in the parameters).
create or replace function EficienciaEntradaMetas()
returns table (vlMeta integer, vlAceitavel integer)
language sql stable
as $$
  select cast(round(cast(replace(M.vlParametro, ',', '.') as numeric)) as integer),
         cast(round(cast(replace(A.vlParametro, ',', '.') as numeric)) as integer)
  from tbParametro M, tbParametro A
  where M.nmParametro = 'entIndicadoresEficienciaMeta' and A.nmParametro = 'entIndicadoresEficienciaAceitavel'
$$;
