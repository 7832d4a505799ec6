-- The batch save (TLote.Salvar): one statement, in the caller's transaction.
--
-- pNmLoteAntigo is the number the batch had (the number itself when it does not change).
--   * every legacy stock row (Estoque) of the product with the previous number is logged in
--     AjusteLote with the old and new number and dates, for the older modules;
--   * no batch of the product has the previous number: when the number does not change, a new
--     batch is created (code from ProximoCodigo); a change of number is refused ("Lote não
--     encontrado!"): the batch to renumber was renumbered meanwhile by another workstation, or
--     belongs to another product, and a new empty batch would take its place;
--   * a batch has the new number (also when the number does not change): its dates change,
--     in tbLote and in the legacy stock rows of that number;
--   * otherwise the batch is re-numbered: it keeps its code, so its address and waiting stock
--     stay with it, quantities unchanged, entered again at the time of the save; the legacy
--     stock rows keep the previous number (AjusteLote tells the older modules).
-- Returns the code of the batch saved. Saves of one product's batches are serialised by a
-- transaction-scoped lock, so two workstations creating the same batch at once make one
-- batch: the second updates the first one's dates.
create or replace function SalvarLote(pCdProduto bigint, pNmLote varchar, pNmLoteAntigo varchar,
                                      pDtFabricacao timestamp, pDtVencimento timestamp, pUsuario varchar)
  returns integer
  language plpgsql
  as $$
declare
  vAntigo integer;
  vNovo integer;
begin
  perform pg_advisory_xact_lock(hashtext('tbLote:' || pCdProduto::text));
  select cdLote into vAntigo from tbLote where cdProduto = pCdProduto and nmLote = pNmLoteAntigo;
  select cdLote into vNovo from tbLote where cdProduto = pCdProduto and nmLote = pNmLote;
  if vAntigo is null and pNmLoteAntigo is distinct from pNmLote then
    raise exception 'Lote não encontrado!%O Lote % não existe para o Produto %.', chr(13), pNmLoteAntigo, pCdProduto;
  end if;

  insert into AjusteLote (DataHora, Usuario, Localizacao, Cod_Prod, LoteAnterior, DtFabAnterior, DtVenctoAnterior,
                          LoteNovo, DtFabNovo, DtVenctoNovo, Aplicado)
  select getdate(), left(pUsuario, 50), E.Localizacao, E.Cod_Prod, E.Lote, E.DtFab, E.DtVencto,
         pNmLote, pDtFabricacao, pDtVencimento, 0
  from Estoque E
  where E.Cod_Prod = pCdProduto and E.Lote = pNmLoteAntigo;

  if vAntigo is null then
    vNovo := ProximoCodigo('tbLote', 'cdLote');
    insert into tbLote (cdLote, cdProduto, nmLote, dtFabricacao, dtVencimento)
    values (vNovo, pCdProduto, pNmLote, pDtFabricacao, pDtVencimento);
  elsif vNovo is not null then
    update tbLote set dtFabricacao = pDtFabricacao, dtVencimento = pDtVencimento where cdLote = vNovo;
    update Estoque set DtFab = pDtFabricacao, DtVencto = pDtVencimento
     where Cod_Prod = pCdProduto and Lote = pNmLote;
  else
    vNovo := vAntigo;
    update tbLote set nmLote = pNmLote, dtFabricacao = pDtFabricacao, dtVencimento = pDtVencimento
     where cdLote = vAntigo;
    update tbEstoqueProducao set dtEntrada = getdate() where cdLote = vAntigo;
    update tbEstoqueEspera set dtEntrada = getdate() where cdLote = vAntigo;
  end if;
  return vNovo;
end
$$;
