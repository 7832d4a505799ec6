-- Receiving: codes of the program's own segregation reasons and receiving types, and the
-- stand-in for the integration procedure that a confirmed invoice is handed to.

-- New codes above a floor: the greatest code above pPiso plus one, or pPiso + 1 when there is
-- none (codes up to the floor belong to the rows delivered with the database). Same lock as
-- ProximoCodigo, so both kinds of new code of one table wait for each other.
create or replace function ProximoCodigoAcima(pTabela text, pColuna text, pPiso bigint) returns bigint
  language plpgsql volatile
  as $$
declare
  vCodigo bigint;
begin
  perform pg_advisory_xact_lock(hashtext('ProximoCodigo:' || lower(pTabela)));
  execute format('select coalesce(max(%I), $1) + 1 from %I where %I > $1', lower(pColuna), lower(pTabela), lower(pColuna))
    into vCodigo using pPiso;
  return vCodigo;
end
$$;

-- The integration return of a confirmed invoice. It runs in the caller's transaction and never
-- commits: the confirmation and the hand-over are kept or undone together. What the ERP side
-- does with the queue is outside this database; here the procedure only checks that the
-- invoice really was confirmed and queued, so a confirmation that skipped a step fails
-- instead of being handed over half-done.
create or replace procedure spProcessarEntradasRetorno(pCdEntrada integer, pCdUsuario integer)
  language plpgsql
  as $$
begin
  if not exists (select 1 from tbEntrada where cdEntrada = pCdEntrada and cdEntradaStatus = 2) then
    raise exception 'Entrada % não está conferida.', pCdEntrada;
  end if;
  if not exists (select 1 from tbIntegracaoEntradaRetorno where cdEntrada = pCdEntrada) then
    raise exception 'Entrada % não está na fila de integração.', pCdEntrada;
  end if;
end
$$;

-- Checking work of an open invoice. Each function is one statement for the program, so the
-- "replace" of a count (every user's rows of the batch go, then the user's own row is set)
-- happens as a whole. pAcao 1 = replace ("Substituir"), 0 = add.
-- Checked units of a batch: the user's row takes the quantity added, the end of checking now
-- and the authorising user unless the new one is 0; a new row starts and ends now.
create or replace function ConferirLoteEntrada(pCdEntrada integer, pCdLote integer, pCdUsuario integer,
                                               pQtEntrada integer, pAcao integer, pCdUsuarioAuth integer)
  returns void language plpgsql as $$
declare
  vAgora timestamp := getdate();
begin
  if pAcao = 1 then
    delete from tbEntradaConferenciaLote where cdEntrada = pCdEntrada and cdLote = pCdLote;
  end if;
  insert into tbEntradaConferenciaLote as C (cdEntrada, cdLote, cdUsuario, qtEntrada, DtConfIni, HrInicio,
                                             DtConfFin, HrFinal, CdUsuarioAuth)
  values (pCdEntrada, pCdLote, pCdUsuario, pQtEntrada, vAgora::date, vAgora::time, vAgora::date, vAgora::time,
          coalesce(pCdUsuarioAuth, 0))
  on conflict (cdEntrada, cdLote, cdUsuario) do update
     set qtEntrada = C.qtEntrada + excluded.qtEntrada, DtConfFin = excluded.DtConfFin, HrFinal = excluded.HrFinal,
         CdUsuarioAuth = case when excluded.CdUsuarioAuth <> 0 then excluded.CdUsuarioAuth else C.CdUsuarioAuth end;
end
$$;

-- Units a checking puts aside under a reason come in two kinds, 'S' segregated and 'D'
-- returned; each kind keeps its checking work, its confirmed lines and its reasons in tables of
-- its own, alike but for the reason and quantity columns. The writing side reaches them through
-- this one list of names (statements built with format('%I'), every value bound); the reading
-- side through the views below. An unknown kind raises.
create or replace function MotivoEntradaTabelas(pTipo text, out Conferencia text, out Confirmada text,
                                                out Motivo text, out Quantidade text)
  language plpgsql immutable as $$
begin
  case pTipo
    when 'S' then
      Conferencia := 'tbentradaconferenciasegregado'; Confirmada := 'tbentradasegregado';
      Motivo := 'cdsegregadomotivo'; Quantidade := 'qtsegregada';
    when 'D' then
      Conferencia := 'tbentradaconferenciadevolucao'; Confirmada := 'tbentradadevolucao';
      Motivo := 'cddevolucaomotivo'; Quantidade := 'qtdevolvida';
    else
      raise exception 'Tipo de motivo de entrada inválido: %', pTipo;
  end case;
end
$$;

-- Units of a batch put aside under a reason (pTipo as above): the user's row is set to the
-- quantity.
create or replace function ConferirMotivoEntrada(pTipo text, pCdEntrada integer, pCdLote integer, pCdUsuario integer,
                                                 pCdMotivo integer, pQuantidade integer, pAcao integer)
  returns void language plpgsql as $$
declare
  T record;
begin
  select * into T from MotivoEntradaTabelas(pTipo);
  if pAcao = 1 then
    execute format('delete from %I where cdEntrada = $1 and cdLote = $2 and %I = $3', T.Conferencia, T.Motivo)
      using pCdEntrada, pCdLote, pCdMotivo;
  end if;
  execute format('insert into %1$I as C (cdEntrada, cdLote, cdUsuario, %2$I, %3$I) values ($1, $2, $3, $4, $5) '
                 'on conflict (cdEntrada, cdLote, cdUsuario, %2$I) do update set %3$I = excluded.%3$I',
                 T.Conferencia, T.Motivo, T.Quantidade)
    using pCdEntrada, pCdLote, pCdUsuario, pCdMotivo, pQuantidade;
end
$$;

-- Clears the invoice's checking work; an invoice still open also loses its minimum shelf-life
-- records and its line totals (back to 0, checking start cleared).
create or replace function LimparConferenciaEntrada(pCdEntrada integer)
  returns void language plpgsql as $$
begin
  delete from tbEntradaConferenciaLote where cdEntrada = pCdEntrada;
  delete from tbEntradaConferenciaSegregado where cdEntrada = pCdEntrada;
  delete from tbEntradaConferenciaDevolucao where cdEntrada = pCdEntrada;
  if exists (select 1 from tbEntrada where cdEntrada = pCdEntrada and cdEntradaStatus = 1) then
    delete from tbEntradaLoteValidadeMinima where cdEntrada = pCdEntrada;
    update tbEntradaProduto set qtEntrada = 0, qtSegregada = 0, qtDevolvida = 0, DtConfIni = null, HrInicio = null
     where cdEntrada = pCdEntrada;
  end if;
end
$$;

-- Confirmation of one product of an invoice (0: every product), per kind of work (checked
-- batches; units put aside, by kind): its confirmed lines are replaced by its checking work;
-- work rows of the invoice holding 0 units are dropped first.
create or replace function ConfirmarLotesEntrada(pCdEntrada integer, pCdProduto bigint)
  returns void language plpgsql as $$
begin
  delete from tbEntradaLote EL using tbLote L
   where EL.cdEntrada = pCdEntrada and L.cdLote = EL.cdLote and (pCdProduto = 0 or L.cdProduto = pCdProduto);
  delete from tbEntradaConferenciaLote where cdEntrada = pCdEntrada and qtEntrada = 0;
  insert into tbEntradaLote (cdEntrada, cdLote, cdUsuario, qtEntrada, DtConfIni, HrInicio, DtConfFin, HrFinal, CdUsuarioAuth)
  select C.cdEntrada, C.cdLote, C.cdUsuario, C.qtEntrada, C.DtConfIni, C.HrInicio, C.DtConfFin, C.HrFinal, C.CdUsuarioAuth
    from tbEntradaConferenciaLote C join tbLote L on L.cdLote = C.cdLote
   where C.cdEntrada = pCdEntrada and (pCdProduto = 0 or L.cdProduto = pCdProduto);
end
$$;

create or replace function ConfirmarMotivosEntrada(pTipo text, pCdEntrada integer, pCdProduto bigint)
  returns void language plpgsql as $$
declare
  T record;
begin
  select * into T from MotivoEntradaTabelas(pTipo);
  execute format('delete from %I E using tbLote L '
                 'where E.cdEntrada = $1 and L.cdLote = E.cdLote and ($2 = 0 or L.cdProduto = $2)', T.Confirmada)
    using pCdEntrada, pCdProduto;
  execute format('delete from %I where cdEntrada = $1 and %I = 0', T.Conferencia, T.Quantidade) using pCdEntrada;
  execute format('insert into %1$I (cdEntrada, cdLote, cdUsuario, %3$I, %4$I) '
                 'select C.cdEntrada, C.cdLote, C.cdUsuario, C.%3$I, C.%4$I '
                 'from %2$I C join tbLote L on L.cdLote = C.cdLote '
                 'where C.cdEntrada = $1 and ($2 = 0 or L.cdProduto = $2)',
                 T.Confirmada, T.Conferencia, T.Motivo, T.Quantidade)
    using pCdEntrada, pCdProduto;
end
$$;

-- The reading side of the two kinds: every row of both kinds, confirmed lines (Confirmada) and
-- checking work, and the reasons of both, each with its kind. A condition on Tipo leaves the other kind's tables
-- out of the plan.
create or replace view vwEntradaMotivo as
  select 'S'::text as Tipo, true as Confirmada, cdEntrada, cdLote, cdUsuario, cdSegregadoMotivo as cdMotivo,
         qtSegregada as Quantidade
    from tbEntradaSegregado
  union all
  select 'S', false, cdEntrada, cdLote, cdUsuario, cdSegregadoMotivo, qtSegregada from tbEntradaConferenciaSegregado
  union all
  select 'D', true, cdEntrada, cdLote, cdUsuario, cdDevolucaoMotivo, qtDevolvida from tbEntradaDevolucao
  union all
  select 'D', false, cdEntrada, cdLote, cdUsuario, cdDevolucaoMotivo, qtDevolvida from tbEntradaConferenciaDevolucao;

create or replace view vwMotivoEntrada as
  select 'S'::text as Tipo, cdSegregadoMotivo as cdMotivo, nmSegregadoMotivo as nmMotivo from tbSegregadoMotivo
  union all
  select 'D', cdDevolucaoMotivo, nmDevolucaoMotivo from tbDevolucaoMotivo;

-- The lists of one kind for one product of an invoice. Stable SQL functions of one select, so
-- the planner inlines them; their row types keep the columns' sizes for the program.
create type tpMotivoEntradaLote as (cdLote integer, nmLote varchar(50), dtFabricacao timestamp,
                                    dtVencimento timestamp, cdMotivo integer, nmMotivo varchar(255),
                                    Quantidade bigint);
create type tpMotivoEntradaUsuario as (nmUsuario varchar(255), nmLote varchar(50), Quantidade bigint,
                                       nmMotivo varchar(255));
create type tpMotivoEntradaSetor as (nmEnderecoSetor varchar, Quantidade bigint);

-- Units per batch and reason, confirmed and in checking together (pCdUsuario 0: every user's).
create or replace function ListarMotivosEntrada(pTipo text, pCdEntrada integer, pCdProduto bigint, pCdUsuario integer)
  returns setof tpMotivoEntradaLote language sql stable as $$
  select L.cdLote, L.nmLote, L.dtFabricacao, L.dtVencimento, M.cdMotivo, M.nmMotivo, sum(X.Quantidade)
    from vwEntradaMotivo X
    join tbLote L on L.cdLote = X.cdLote
    join vwMotivoEntrada M on M.Tipo = X.Tipo and M.cdMotivo = X.cdMotivo
   where X.Tipo = pTipo and X.cdEntrada = pCdEntrada and (pCdUsuario = 0 or X.cdUsuario = pCdUsuario)
     and L.cdProduto = pCdProduto
   group by L.cdLote, L.nmLote, L.dtFabricacao, L.dtVencimento, M.cdMotivo, M.nmMotivo
$$;

-- Units per user, batch and reason, confirmed and in checking together.
create or replace function ListarUsuariosMotivoEntrada(pTipo text, pCdEntrada integer, pCdProduto bigint)
  returns setof tpMotivoEntradaUsuario language sql stable as $$
  select U.nmUsuario, L.nmLote, sum(X.Quantidade), M.nmMotivo
    from vwEntradaMotivo X
    join tbLote L on L.cdLote = X.cdLote
    join tbUsuario U on U.cdUsuario = X.cdUsuario
    join vwMotivoEntrada M on M.Tipo = X.Tipo and M.cdMotivo = X.cdMotivo
   where X.Tipo = pTipo and X.cdEntrada = pCdEntrada and L.cdProduto = pCdProduto
   group by U.nmUsuario, L.nmLote, M.nmMotivo
$$;

-- Confirmed units per sector of the invoices checked in the base month (every month when the base
-- year is 0). The products whose sector code is 0 or whose sector has no name, and those without
-- an address, count together under "Não endereçado".
create or replace function MotivosEntradaMesSetor(pTipo text, pAnoBase integer, pMesBase integer)
  returns setof tpMotivoEntradaSetor language sql stable as $$
  select case when Sem.Setor then 'Não endereçado' else Prd.nmEnderecoSetor end, sum(X.Quantidade)
    from vwEntradaMotivo X
    join tbEntrada Ent on Ent.cdEntrada = X.cdEntrada
    join tbLote Lt on Lt.cdLote = X.cdLote
    join vwProduto Prd on Prd.cdProduto = Lt.cdProduto
    cross join lateral (select coalesce(Prd.cdEnderecoSetor, 0) = 0 or coalesce(Prd.nmEnderecoSetor, '') = '' as Setor) Sem
   where X.Tipo = pTipo and X.Confirmada and Ent.cdEntradaStatus = 2
     and (pAnoBase = 0
          or (Ent.dtConferencia >= make_date(pAnoBase, 1, 1) + make_interval(months => pMesBase - 1)
              and Ent.dtConferencia < make_date(pAnoBase, 1, 1) + make_interval(months => pMesBase)))
   group by Sem.Setor, case when Sem.Setor then 0 else Prd.cdEnderecoSetor end,
            case when Sem.Setor then 'Não endereçado' else Prd.nmEnderecoSetor end
$$;

-- Moves the invoice's checked-batch work rows of one batch of a product to another batch of the
-- same product (a batch number typed wrong), recording the authorising user; a user who already
-- counted the new batch gets the units added. Returns how many work rows were moved.
create or replace function CorrigirLoteConferencia(pCdEntrada integer, pCdLoteAntigo integer, pCdLoteNovo integer,
                                                   pCdUsuarioAuth integer)
  returns integer language plpgsql as $$
declare
  vLinhas integer;
begin
  with Movidas as (
    delete from tbEntradaConferenciaLote where cdEntrada = pCdEntrada and cdLote = pCdLoteAntigo
    returning *
  )
  insert into tbEntradaConferenciaLote as C (cdEntrada, cdLote, cdUsuario, qtEntrada, DtConfIni, HrInicio,
                                             DtConfFin, HrFinal, CdUsuarioAuth, PrintEan)
  select cdEntrada, pCdLoteNovo, cdUsuario, qtEntrada, DtConfIni, HrInicio, DtConfFin, HrFinal,
         coalesce(nullif(pCdUsuarioAuth, 0), CdUsuarioAuth), PrintEan
    from Movidas
  on conflict (cdEntrada, cdLote, cdUsuario) do update
     set qtEntrada = C.qtEntrada + excluded.qtEntrada, CdUsuarioAuth = excluded.CdUsuarioAuth;
  get diagnostics vLinhas = row_count;
  return vLinhas;
end
$$;

-- The confirmed lines carry the label flag of the checking work too (the controlled-product
-- label list of confirmed invoices reads it); confirmation leaves it at 0.
alter table tbEntradaLote add column if not exists PrintEan integer not null default 0;
