-- A returnable box and a seal go with one live volume at a time (one neither delivered nor
-- cancelled: a volume leaves those two statuses never again, so a box or a seal it holds is held
-- until the volume reaches one of them).

-- Whether a live volume other than pCdVolume holds the box: the box is then not pCdVolume's to
-- link, and no step of pCdVolume changes it (a delivered volume delivered again, a volume that
-- took the box before another, on rows written before this rule). Inlined where it is called.
create or replace function CaixaComOutroVolume(pCdCaixa bigint, pCdVolume bigint) returns boolean
  language sql stable
  as $$
    select exists (select 1 from tbSaidaVolume O
                   where O.cdCaixa = pCdCaixa and O.cdVolume <> pCdVolume and O.cdVolumeStatus not in (10, 11))
  $$;

-- Seals are compared without the blanks around them (rows written before the numbers were
-- trimmed may keep some).
create index ixSaidaVolumeLacreNumero on tbSaidaVolumeLacre (btrim(nrLacre));

-- Locks the seal numbers given (separated by line feeds, which no seal number holds) until the
-- transaction ends, in the order of their keys: two volumes taking the same seal at once take
-- turns, and the second one, looking for the seal's volumes only once it holds the lock, finds
-- the first one's (a look and then an insert let both through). Returns the number of keys.
create or replace function TravarLacres(pLacres text) returns integer
  language plpgsql
  as $$
declare
  vChave integer;
  vChaves integer := 0;
begin
  for vChave in select distinct hashtext(L) from unnest(string_to_array(pLacres, E'\n')) L order by 1 loop
    perform pg_advisory_xact_lock(hashtext('tbSaidaVolumeLacre'), vChave);
    vChaves := vChaves + 1;
  end loop;
  return vChaves;
end
$$;
