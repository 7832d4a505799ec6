-- The legacy storage tables that the older modules of the product still write: sectors
-- (Tipo) and addresses (Endereco). The program writes a sector or an address in its legacy
-- table first and then reads back or updates the current row; the database keeps the
-- current tables in step:
--   * a row inserted into Tipo appears in tbEnderecoSetor with the same code and name (a
--     sector that already exists there takes the legacy name);
--   * a row inserted into Endereco appears in tbEndereco with NmEndereco = Localizacao, the
--     sector from Cod_Tipo, the street from Rua (none when tbEnderecoRua has no such street),
--     the volume of its type (VolumePadrao, 0 when none) and a new code (ProximoCodigo); its
--     address type comes from the legacy sector: 2 (Pallet) when the sector's Tipo_Rep is
--     'N', otherwise 1 (Picking). An address that already exists there keeps its code and
--     type and takes the legacy sector and street;
--   * deleting the legacy row deletes its mirror (the foreign keys of the current tables then
--     refuse a sector that still has addresses, or an address still used by a product or
--     holding stock, and the legacy delete fails with them).

create table Tipo (
  Cod_Tipo  integer      not null primary key,  -- same code as tbEnderecoSetor
  Descricao varchar(255) not null,
  Tipo_Rep  char(1)      not null default 'S'   -- 'N': pallet (reserve) sector
);

create table Endereco (
  Localizacao varchar(20) not null primary key, -- the stored address code (NmEndereco)
  Cod_Tipo    integer     not null,             -- the sector
  OrdemP      integer     not null default 1,
  Rua         integer,                          -- the street code
  Nivel       varchar(2),
  Lado        varchar(2)
);
create index ixEnderecoLegadoSetor on Endereco (Cod_Tipo);

-- New sector codes: greater than every code of both sector tables (a sector may exist only in
-- the current table), under the same lock as ProximoCodigo('Tipo', ...).
create or replace function ProximoCodigoSetor() returns integer
  language plpgsql volatile
  as $$
declare
  vCodigo integer;
begin
  perform pg_advisory_xact_lock(hashtext('ProximoCodigo:tipo'));
  select greatest((select coalesce(max(Cod_Tipo), 0) from Tipo),
                  (select coalesce(max(cdEnderecoSetor), 0) from tbEnderecoSetor)) + 1
    into vCodigo;
  return vCodigo;
end
$$;

create or replace function EspelharTipo() returns trigger
  language plpgsql
  as $$
begin
  if tg_op = 'INSERT' then
    insert into tbEnderecoSetor (cdEnderecoSetor, nmEnderecoSetor, cdProdutoControle)
    values (new.Cod_Tipo, new.Descricao, (select min(cdProdutoControle) from tbProdutoControle))
    on conflict (cdEnderecoSetor) do update set nmEnderecoSetor = excluded.nmEnderecoSetor;
    return new;
  end if;
  delete from tbEnderecoSetor where cdEnderecoSetor = old.Cod_Tipo;
  return old;
end
$$;

create trigger trEspelharTipo after insert or delete on Tipo
  for each row execute function EspelharTipo();

create or replace function EspelharEndereco() returns trigger
  language plpgsql
  as $$
declare
  vTipo integer;
begin
  if tg_op = 'INSERT' then
    vTipo := case when (select T.Tipo_Rep from Tipo T where T.Cod_Tipo = new.Cod_Tipo) = 'N' then 2 else 1 end;
    if exists (select 1 from tbEndereco where nmEndereco = new.Localizacao) then
      update tbEndereco
         set cdEnderecoSetor = new.Cod_Tipo,
             cdEnderecoRua = (select R.cdEnderecoRua from tbEnderecoRua R where R.cdEnderecoRua = new.Rua)
       where nmEndereco = new.Localizacao;
    else
      insert into tbEndereco (cdEndereco, nmEndereco, cdEnderecoRua, cdEnderecoSetor, cdEnderecoTipo, Volume, Status)
      select ProximoCodigo('tbEndereco', 'cdEndereco'), new.Localizacao,
             (select R.cdEnderecoRua from tbEnderecoRua R where R.cdEnderecoRua = new.Rua),
             new.Cod_Tipo, vTipo,
             coalesce((select T.VolumePadrao from tbEnderecoTipo T where T.cdEnderecoTipo = vTipo), 0), 0;
    end if;
    return new;
  end if;
  delete from tbEndereco where nmEndereco = old.Localizacao;
  return old;
end
$$;

create trigger trEspelharEndereco after insert or delete on Endereco
  for each row execute function EspelharEndereco();
