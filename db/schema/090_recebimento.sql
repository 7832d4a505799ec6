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

-- Segregated units of a batch under a reason: the user's row is set to the quantity.
create or replace function ConferirSegregadoEntrada(pCdEntrada integer, pCdLote integer, pCdUsuario integer,
                                                    pCdMotivo integer, pQtSegregada integer, pAcao integer)
  returns void language plpgsql as $$
begin
  if pAcao = 1 then
    delete from tbEntradaConferenciaSegregado
     where cdEntrada = pCdEntrada and cdLote = pCdLote and cdSegregadoMotivo = pCdMotivo;
  end if;
  insert into tbEntradaConferenciaSegregado as C (cdEntrada, cdLote, cdUsuario, cdSegregadoMotivo, qtSegregada)
  values (pCdEntrada, pCdLote, pCdUsuario, pCdMotivo, pQtSegregada)
  on conflict (cdEntrada, cdLote, cdUsuario, cdSegregadoMotivo) do update set qtSegregada = excluded.qtSegregada;
end
$$;

-- Returned units of a batch under a return reason: the user's row is set to the quantity.
create or replace function ConferirDevolucaoEntrada(pCdEntrada integer, pCdLote integer, pCdUsuario integer,
                                                    pCdMotivo integer, pQtDevolvida integer, pAcao integer)
  returns void language plpgsql as $$
begin
  if pAcao = 1 then
    delete from tbEntradaConferenciaDevolucao
     where cdEntrada = pCdEntrada and cdLote = pCdLote and cdDevolucaoMotivo = pCdMotivo;
  end if;
  insert into tbEntradaConferenciaDevolucao as C (cdEntrada, cdLote, cdUsuario, cdDevolucaoMotivo, qtDevolvida)
  values (pCdEntrada, pCdLote, pCdUsuario, pCdMotivo, pQtDevolvida)
  on conflict (cdEntrada, cdLote, cdUsuario, cdDevolucaoMotivo) do update set qtDevolvida = excluded.qtDevolvida;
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
-- batches, segregated, returned): its confirmed lines are replaced by its checking work; work
-- rows of the invoice holding 0 units are dropped first.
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

create or replace function ConfirmarSegregadosEntrada(pCdEntrada integer, pCdProduto bigint)
  returns void language plpgsql as $$
begin
  delete from tbEntradaSegregado ES using tbLote L
   where ES.cdEntrada = pCdEntrada and L.cdLote = ES.cdLote and (pCdProduto = 0 or L.cdProduto = pCdProduto);
  delete from tbEntradaConferenciaSegregado where cdEntrada = pCdEntrada and qtSegregada = 0;
  insert into tbEntradaSegregado (cdEntrada, cdLote, cdUsuario, cdSegregadoMotivo, qtSegregada)
  select C.cdEntrada, C.cdLote, C.cdUsuario, C.cdSegregadoMotivo, C.qtSegregada
    from tbEntradaConferenciaSegregado C join tbLote L on L.cdLote = C.cdLote
   where C.cdEntrada = pCdEntrada and (pCdProduto = 0 or L.cdProduto = pCdProduto);
end
$$;

create or replace function ConfirmarDevolucoesEntrada(pCdEntrada integer, pCdProduto bigint)
  returns void language plpgsql as $$
begin
  delete from tbEntradaDevolucao ED using tbLote L
   where ED.cdEntrada = pCdEntrada and L.cdLote = ED.cdLote and (pCdProduto = 0 or L.cdProduto = pCdProduto);
  delete from tbEntradaConferenciaDevolucao where cdEntrada = pCdEntrada and qtDevolvida = 0;
  insert into tbEntradaDevolucao (cdEntrada, cdLote, cdUsuario, cdDevolucaoMotivo, qtDevolvida)
  select C.cdEntrada, C.cdLote, C.cdUsuario, C.cdDevolucaoMotivo, C.qtDevolvida
    from tbEntradaConferenciaDevolucao C join tbLote L on L.cdLote = C.cdLote
   where C.cdEntrada = pCdEntrada and (pCdProduto = 0 or L.cdProduto = pCdProduto);
end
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
