-- Lists and prints of the outbound volumes.

-- A quantity as the pick lists print it: "12 Un" for units, "2 Cx(6)" for whole packages of 6
-- (the units that do not fill a package are not shown). A package below 1 counts as units.
create or replace function TextoQuantidade(pQuantidade integer, pEmbalagem integer) returns text
  language sql immutable
  as $$
  select case when coalesce(pEmbalagem, 1) <= 1 then pQuantidade::text || ' Un'
              else (pQuantidade / pEmbalagem)::text || ' Cx(' || pEmbalagem::text || ')' end
$$;

-- The collector's boxes whose divergence is still to be printed, by the end of their picking:
-- the rows already printed pile up, the ones to print are few.
create index ixSeparacaoCaixaImprimir on TbSeparacaoCaixa (DtFinalizacao) where PrintDivergencia = 0;

-- Dispatch registrations (history rows of status 7) of a period, with their volume and user.
create index ixVolumeHistoricoExpedicao on tbSaidaVolumeHistorico (DataHora) include (cdVolume, cdUsuario)
  where cdVolumeStatus = 7;
