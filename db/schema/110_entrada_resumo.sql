-- The totals of each invoice's product lines, kept by triggers, so that the receiving
-- efficiency of a month or a year reads one row per invoice instead of every product line.
--   qtLinhas      product lines of the invoice (the row goes when the last one goes)
--   qtNotaFiscal  units on the invoice
--   QtCaixa       whole packages: each line's units divided by its product's units per
--                 package (0 for a product without one)
create table tbEntradaResumo (
  cdEntrada    integer not null primary key, -- (no reference: an invoice's lines go first)
  qtLinhas     integer not null,
  qtNotaFiscal bigint  not null,
  QtCaixa      bigint  not null
);

-- A line's packages, as the summary counts them.
create or replace function EntradaResumoCaixas(pQuantidade integer, pEmbalagem integer)
returns integer
language sql immutable
as $$
  select case when coalesce(pEmbalagem, 0) = 0 then 0 else pQuantidade / pEmbalagem end
$$;

-- The lines a statement on tbEntradaProduto took away (transition table Antigas) and added
-- (Novas) change their invoices' totals; a total left without lines goes.
create or replace function trEntradaResumoLinhas()
returns trigger
language plpgsql
as $$
declare
  vTabela text;
  vSinal integer;
begin
  foreach vTabela in array case TG_OP when 'INSERT' then array['novas'] when 'DELETE' then array['antigas']
                                      else array['antigas', 'novas'] end loop
    vSinal := case vTabela when 'novas' then 1 else -1 end;
    execute format($sql$
      insert into tbEntradaResumo as R (cdEntrada, qtLinhas, qtNotaFiscal, QtCaixa)
      select L.cdEntrada, count(*) * $1, sum(L.qtNotaFiscal) * $1, sum(EntradaResumoCaixas(L.qtNotaFiscal, P.Embalagem)) * $1
      from %I L
      join tbProduto P on P.cdProduto = L.cdProduto
      group by L.cdEntrada
      order by L.cdEntrada -- one order of locks for every writer
      on conflict (cdEntrada) do update
        set qtLinhas = R.qtLinhas + excluded.qtLinhas,
            qtNotaFiscal = R.qtNotaFiscal + excluded.qtNotaFiscal,
            QtCaixa = R.QtCaixa + excluded.QtCaixa$sql$, vTabela) using vSinal;
  end loop;
  if TG_OP <> 'INSERT' then
    delete from tbEntradaResumo R using (select distinct cdEntrada from Antigas) O
    where R.cdEntrada = O.cdEntrada and R.qtLinhas <= 0;
  end if;
  return null;
end
$$;

create trigger trEntradaResumoInclusao after insert on tbEntradaProduto
  referencing new table as Novas for each statement execute function trEntradaResumoLinhas();
create trigger trEntradaResumoAlteracao after update on tbEntradaProduto
  referencing old table as Antigas new table as Novas for each statement execute function trEntradaResumoLinhas();
create trigger trEntradaResumoExclusao after delete on tbEntradaProduto
  referencing old table as Antigas for each statement execute function trEntradaResumoLinhas();

create or replace function trEntradaResumoEsvaziar()
returns trigger
language plpgsql
as $$
begin
  delete from tbEntradaResumo;
  return null;
end
$$;

create trigger trEntradaResumoTruncar after truncate on tbEntradaProduto
  for each statement execute function trEntradaResumoEsvaziar();

-- A product's units per package changed: the packages of every invoice that has it are
-- counted again.
create or replace function trEntradaResumoEmbalagem()
returns trigger
language plpgsql
as $$
begin
  update tbEntradaResumo R
  set QtCaixa = (select coalesce(sum(EntradaResumoCaixas(EP.qtNotaFiscal, P.Embalagem)), 0)
                 from tbEntradaProduto EP join tbProduto P on P.cdProduto = EP.cdProduto
                 where EP.cdEntrada = R.cdEntrada)
  where R.cdEntrada in (select EP.cdEntrada
                        from Novos N
                        join Antigos O on O.cdProduto = N.cdProduto
                        join tbEntradaProduto EP on EP.cdProduto = N.cdProduto
                        where N.Embalagem is distinct from O.Embalagem);
  return null;
end
$$;

create trigger trEntradaResumoEmbalagem after update on tbProduto
  referencing old table as Antigos new table as Novos for each statement execute function trEntradaResumoEmbalagem();

-- Invoices already in the database.
insert into tbEntradaResumo (cdEntrada, qtLinhas, qtNotaFiscal, QtCaixa)
select EP.cdEntrada, count(*), sum(EP.qtNotaFiscal), sum(EntradaResumoCaixas(EP.qtNotaFiscal, P.Embalagem))
from tbEntradaProduto EP join tbProduto P on P.cdProduto = EP.cdProduto
group by EP.cdEntrada;

-- Receiving efficiency per day of a period, shared by the efficiency reports and their charts.
-- An invoice counts on the day it arrived and, when it was checked on another day, on that day
-- too; units count as checked on the day of the checking. An invoice without product lines
-- does not count. The invoices are added up per pair of entry and checking days first.
create or replace function EficienciaEntradaPorDia(pInicio timestamp, pFim timestamp)
returns table (Dia date, qtUnidades bigint, qtUnidadesConferidas bigint, QtNotas bigint,
               QtNotasConferidas bigint, QtCaixa bigint, QtCaixaConferidas bigint)
language sql stable
as $$
  with Dias as (
    select generate_series(pInicio::date, pFim::date, interval '1 day')::date as Dia
  ), Notas as (
    select E.dtEntrada::date as dtEntrada, E.dtConferencia::date as dtConferencia, count(*) as QtNotas,
           sum(R.qtNotaFiscal) as qtUnidades, sum(R.QtCaixa) as QtCaixa
    from tbEntrada E
    join tbEntradaResumo R on R.cdEntrada = E.cdEntrada
    where E.dtEntrada between pInicio and pFim or E.dtConferencia between pInicio and pFim
    group by E.dtEntrada::date, E.dtConferencia::date
  ), Pares as (
    select D.Dia, N.* from Dias D join Notas N on N.dtEntrada = D.Dia
    union all
    select D.Dia, N.* from Dias D join Notas N on N.dtConferencia = D.Dia and N.dtConferencia <> N.dtEntrada
  )
  select D.Dia,
         coalesce(sum(P.qtUnidades), 0)::bigint,
         coalesce(sum(case when P.dtConferencia = D.Dia then P.qtUnidades else 0 end), 0)::bigint,
         coalesce(sum(P.QtNotas), 0)::bigint,
         coalesce(sum(case when P.dtConferencia <= D.Dia then P.QtNotas else 0 end), 0)::bigint,
         coalesce(sum(P.QtCaixa), 0)::bigint,
         coalesce(sum(case when P.dtConferencia <= D.Dia then P.QtCaixa else 0 end), 0)::bigint
  from Dias D left join Pares P on P.Dia = D.Dia
  group by D.Dia
$$;
