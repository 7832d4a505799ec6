-- Picking and checking work on volumes: the extra volume that takes what did not fit in a
-- volume, by the checking rows or by the collector's picking.

-- The rest of a checked volume goes into a new volume of the same order and box type (status 3,
-- no history: the caller sets its status). With pCdVolumeStatus 3 the new volume asks for what
-- the checking did not reach of each product line; otherwise it takes the checking rows' shortfall
-- as product lines (package from the order's item), batch lines and reservations. The volume then
-- shrinks to what was counted: checking rows, product lines, batch lines and reservations (matched
-- to the checking rows by batch, stock type and address, rows without an address included), and
-- its rows left at 0 go. Refused when nothing of the volume was counted. Returns the new code.
create or replace function CriarVolumeExtra(pCdVolume bigint, pCdVolumeStatus integer)
  returns bigint
  language plpgsql
  as $$
declare
  vSaida     bigint;
  vCaixaTipo integer;
  vNovo      bigint;
begin
  if not exists (select 1 from tbSaidaVolumeConferencia where cdVolume = pCdVolume and qtConferida > 0) then
    raise exception 'Operação inválida! Não é permitida a criação de volumes vazios.';
  end if;
  select cdSaida, cdCaixaTipo into vSaida, vCaixaTipo from tbSaidaVolume where cdVolume = pCdVolume;
  vNovo := CriarSaidaVolume(vSaida, vCaixaTipo, 3);

  if pCdVolumeStatus = 3 then
    insert into tbSaidaVolumeProduto (cdVolume, cdProduto, qtSolicitada, qtAtendida, qtEmbalagem)
    select vNovo, Vp.cdProduto, Vp.qtSolicitada - coalesce(Con.qtConferida, 0),
           Vp.qtSolicitada - coalesce(Con.qtConferida, 0), Vp.qtEmbalagem
    from tbSaidaVolumeProduto Vp
    left join (select Lt.cdProduto, sum(C.qtConferida) as qtConferida
               from tbSaidaVolumeConferencia C
               join tbLote Lt on Lt.cdLote = C.cdLote
               where C.cdVolume = pCdVolume
               group by Lt.cdProduto) Con on Con.cdProduto = Vp.cdProduto
    where Vp.cdVolume = pCdVolume and Vp.qtSolicitada - coalesce(Con.qtConferida, 0) > 0;
  else
    insert into tbSaidaVolumeProduto (cdVolume, cdProduto, qtSolicitada, qtAtendida, qtEmbalagem)
    select vNovo, Lt.cdProduto, sum(C.qtSolicitada - C.qtConferida), sum(C.qtSolicitada - C.qtConferida),
           coalesce(max(Sp.qtEmbalagem), 1)
    from tbSaidaVolumeConferencia C
    join tbLote Lt on Lt.cdLote = C.cdLote
    left join tbSaidaProduto Sp on Sp.cdSaida = vSaida and Sp.cdProduto = Lt.cdProduto
    where C.cdVolume = pCdVolume and C.qtSolicitada > C.qtConferida
    group by Lt.cdProduto;
    insert into tbSaidaVolumeLote (cdVolume, cdLote, cdEstoqueTipo, cdEndereco, qtSolicitada, qtAtendida)
    select vNovo, C.cdLote, C.cdEstoqueTipo, C.cdEndereco, C.qtSolicitada - C.qtConferida, C.qtSolicitada - C.qtConferida
    from tbSaidaVolumeConferencia C
    where C.cdVolume = pCdVolume and C.qtSolicitada > C.qtConferida;
    insert into tbEstoqueReserva (cdUsuario, cdEstoqueTipo, cdEndereco, cdLote, cdReservaMotivo, cdRegistro, qtReservada)
    select null, C.cdEstoqueTipo, C.cdEndereco, C.cdLote, 1, vNovo, C.qtSolicitada - C.qtConferida
    from tbSaidaVolumeConferencia C
    where C.cdVolume = pCdVolume and C.qtSolicitada > C.qtConferida;
  end if;

  -- the volume keeps what was counted
  update tbSaidaVolumeConferencia set qtSolicitada = qtConferida where cdVolume = pCdVolume;
  update tbSaidaVolumeProduto Vp
  set qtSolicitada = coalesce(Con.qtSolicitada, 0), qtAtendida = coalesce(Con.qtSolicitada, 0)
  from tbSaidaVolumeProduto V
  left join (select Lt.cdProduto, sum(C.qtSolicitada) as qtSolicitada
             from tbSaidaVolumeConferencia C
             join tbLote Lt on Lt.cdLote = C.cdLote
             where C.cdVolume = pCdVolume
             group by Lt.cdProduto) Con on Con.cdProduto = V.cdProduto
  where V.cdVolume = pCdVolume and Vp.cdVolume = V.cdVolume and Vp.cdProduto = V.cdProduto;
  update tbSaidaVolumeLote Vl
  set qtSolicitada = C.qtSolicitada, qtAtendida = C.qtSolicitada
  from tbSaidaVolumeConferencia C
  where Vl.cdVolume = pCdVolume and C.cdVolume = pCdVolume and C.cdLote = Vl.cdLote
    and C.cdEstoqueTipo = Vl.cdEstoqueTipo and C.cdEndereco is not distinct from Vl.cdEndereco;
  update tbEstoqueReserva Res
  set qtReservada = C.qtSolicitada
  from tbSaidaVolumeConferencia C
  where Res.cdReservaMotivo = 1 and Res.cdRegistro = pCdVolume and C.cdVolume = pCdVolume and C.cdLote = Res.cdLote
    and C.cdEstoqueTipo = Res.cdEstoqueTipo and C.cdEndereco is not distinct from Res.cdEndereco;
  delete from tbSaidaVolumeProduto where cdVolume = pCdVolume and qtSolicitada = 0;
  delete from tbSaidaVolumeLote where cdVolume = pCdVolume and qtSolicitada = 0;
  delete from tbEstoqueReserva where cdReservaMotivo = 1 and cdRegistro = pCdVolume and qtReservada = 0;
  delete from tbSaidaVolumeConferencia where cdVolume = pCdVolume and qtSolicitada = 0;
  return vNovo;
end
$$;

-- The collector's extra volume: what was cut from the picked lines (QtCorte) and the lines no one
-- picked go into a new volume of the same order and box type (status 3, no history). The picked
-- products' batch lines give the new volume their unserved part; the unpicked lines move with
-- their batch lines; both volumes' reservations are rebuilt from their batch lines' served
-- quantities. Refused when nothing of the volume was picked. Returns the new code.
create or replace function CriarVolumeExtraColetor(pCdVolume bigint)
  returns bigint
  language plpgsql
  as $$
declare
  vSaida     bigint;
  vCaixaTipo integer;
  vNovo      bigint;
begin
  if not exists (select 1 from tbSaidaVolumeProduto
                 where cdVolume = pCdVolume and CdUsuario is not null and Separado > 0) then
    raise exception 'Operação inválida! Não é permitida a criação de volumes vazios.';
  end if;
  select cdSaida, cdCaixaTipo into vSaida, vCaixaTipo from tbSaidaVolume where cdVolume = pCdVolume;
  vNovo := CriarSaidaVolume(vSaida, vCaixaTipo, 3);

  insert into tbSaidaVolumeProduto (cdVolume, cdProduto, qtSolicitada, qtAtendida, qtEmbalagem)
  select vNovo, cdProduto, QtCorte, QtCorte, qtEmbalagem
  from tbSaidaVolumeProduto
  where cdVolume = pCdVolume and QtCorte > 0;
  insert into tbSaidaVolumeLote (cdVolume, cdLote, cdEstoqueTipo, cdEndereco, qtSolicitada, qtAtendida)
  select vNovo, Vl.cdLote, Vl.cdEstoqueTipo, Vl.cdEndereco, Vl.qtSolicitada - Vl.qtAtendida, Vl.qtSolicitada - Vl.qtAtendida
  from tbSaidaVolumeLote Vl
  join tbLote Lt on Lt.cdLote = Vl.cdLote
  join tbSaidaVolumeProduto Vp on Vp.cdVolume = Vl.cdVolume and Vp.cdProduto = Lt.cdProduto
  where Vl.cdVolume = pCdVolume and Vp.QtCorte > 0 and Vl.qtSolicitada > Vl.qtAtendida;

  update tbSaidaVolumeLote Vl set cdVolume = vNovo
  from tbLote Lt, tbSaidaVolumeProduto Vp
  where Vl.cdVolume = pCdVolume and Lt.cdLote = Vl.cdLote
    and Vp.cdVolume = pCdVolume and Vp.cdProduto = Lt.cdProduto and Vp.CdUsuario is null;
  update tbSaidaVolumeProduto set cdVolume = vNovo where cdVolume = pCdVolume and CdUsuario is null;

  delete from tbEstoqueReserva where cdReservaMotivo = 1 and cdRegistro in (pCdVolume, vNovo);
  insert into tbEstoqueReserva (cdUsuario, cdEstoqueTipo, cdEndereco, cdLote, cdReservaMotivo, cdRegistro, qtReservada)
  select null, cdEstoqueTipo, cdEndereco, cdLote, 1, cdVolume, qtAtendida
  from tbSaidaVolumeLote
  where cdVolume in (pCdVolume, vNovo);
  return vNovo;
end
$$;
