/*
 * Holds four SQL texts that each return one text value made of lines of '|'-joined fields. Each
 * kept text has a recount twin built from the detail rows. For dispatch the sections are: summary
 * rows, item rows (prefix i), volume rows (v) and check rows (c). For receiving they are: invoice
 * rows, day rows (d) and month rows (m). Each pair orders its lines by the same keys and writes
 * NULLs the same way, as '-' or -1, so equal strings mean equal totals. concat_ws skips a section
 * whose string_agg is NULL because it has no rows, in both texts alike.
 */
#include "support/uRecontagemTotais.h"

// Every kept row as text, in key order, rows of an item that count nothing left out.
const char* const TotaisSaidaMantidos = R"(
select concat_ws(E'\n',
  (select string_agg(concat_ws('|', cdSaida, dtSaida, cdSaidaStatus, coalesce(cdCarga, -1), qtItens, qtSolicitada, qtVolumes, qtVolumesCancelados,
                               qtLinhasLote, qtAtendidaPendente, qtAtendidaConferida, qtAtendidaExpedida,
                               qtAtendidaReconferida, qtAtendidaCancelada), E'\n' order by cdSaida)
   from tbSaidaResumo),
  (select string_agg(concat_ws('|', 'i', cdSaida, cdProduto, qtItens, qtSolicitada, qtLinhasVolume, qtSolicitadaVolume,
                               qtAtendidaVolume, qtLinhasLote, qtSolicitadaLote, qtSolicitadaLotePendente,
                               qtSolicitadaLoteCancelada, qtAtendidaLotePendente, qtAtendidaLoteConferida),
                     E'\n' order by cdSaida, cdProduto)
   from tbSaidaResumoItem
   where (qtItens, qtSolicitada, qtLinhasVolume, qtSolicitadaVolume, qtAtendidaVolume, qtLinhasLote, qtSolicitadaLote,
          qtSolicitadaLotePendente, qtSolicitadaLoteCancelada, qtAtendidaLotePendente, qtAtendidaLoteConferida)
         <> (0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0)),
  (select string_agg(concat_ws('|', 'v', cdVolume, cdSaida, cdVolumeStatus, cdCaixaTipo, qtLinhas, qtLinhasAtendidas,
                               qtAtendida, qtLinhasLote, qtAtendidaLote, qtProcessamento, CubagemFechada, PesoFechado,
                               trim_scale(PesoLinhas)), E'\n' order by cdVolume)
   from tbSaidaVolumeResumo),
  (select string_agg(concat_ws('|', 'c', cdVolume, cdUsuario, coalesce(DataHoraInicio::text, '-'),
                               coalesce(DataHoraFim::text, '-'), Reconferido, qtErros, SemProcessamento,
                               coalesce(dtSaida::text, '-')), E'\n' order by cdVolume, cdUsuario)
   from tbSaidaResumoConferencia))
)";

// The same figures summed from the rows themselves. Stages: 1 status 1 to 5, 2 status 6, 3
// status 7 to 10, 5 status 11, 4 the others.
const char* const TotaisSaidaSomados = R"(
with Vol as (
  select V.*, case when V.cdVolumeStatus between 1 and 5 then 1 when V.cdVolumeStatus = 6 then 2
                   when V.cdVolumeStatus between 7 and 10 then 3 when V.cdVolumeStatus = 11 then 5 else 4 end as Etapa
  from tbSaidaVolume V
), Lote as (
  select V.cdSaida, V.Etapa, Lt.cdProduto, L.* from tbSaidaVolumeLote L join Vol V using (cdVolume)
  join tbLote Lt on Lt.cdLote = L.cdLote
), Prod as (
  select V.cdSaida, V.Etapa, P.* from tbSaidaVolumeProduto P join Vol V using (cdVolume)
)
select concat_ws(E'\n',
  (select string_agg(concat_ws('|', S.cdSaida, S.dtSaida, S.cdSaidaStatus, coalesce(S.cdCarga, -1),
            (select count(*) from tbSaidaProduto I where I.cdSaida = S.cdSaida),
            (select coalesce(sum(qtSolicitada), 0) from tbSaidaProduto I where I.cdSaida = S.cdSaida),
            (select count(*) from Vol V where V.cdSaida = S.cdSaida),
            (select count(*) from Vol V where V.cdSaida = S.cdSaida and V.cdVolumeStatus = 11),
            (select count(*) from Lote L where L.cdSaida = S.cdSaida),
            (select coalesce(sum(qtAtendida), 0) from Lote L where L.cdSaida = S.cdSaida and L.Etapa = 1),
            (select coalesce(sum(qtAtendida), 0) from Lote L where L.cdSaida = S.cdSaida and L.Etapa = 2),
            (select coalesce(sum(qtAtendida), 0) from Lote L where L.cdSaida = S.cdSaida and L.Etapa = 3),
            (select coalesce(sum(qtAtendida), 0) from Lote L where L.cdSaida = S.cdSaida and L.Etapa = 4),
            (select coalesce(sum(qtAtendida), 0) from Lote L where L.cdSaida = S.cdSaida and L.Etapa = 5)),
          E'\n' order by S.cdSaida)
   from tbSaida S),
  (select string_agg(concat_ws('|', 'i', K.cdSaida, K.cdProduto,
            (select count(*) from tbSaidaProduto I where I.cdSaida = K.cdSaida and I.cdProduto = K.cdProduto),
            (select coalesce(sum(qtSolicitada), 0) from tbSaidaProduto I where I.cdSaida = K.cdSaida and I.cdProduto = K.cdProduto),
            (select count(*) from Prod P where P.cdSaida = K.cdSaida and P.cdProduto = K.cdProduto),
            (select coalesce(sum(qtSolicitada), 0) from Prod P where P.cdSaida = K.cdSaida and P.cdProduto = K.cdProduto),
            (select coalesce(sum(qtAtendida), 0) from Prod P where P.cdSaida = K.cdSaida and P.cdProduto = K.cdProduto
                                                                   and P.Etapa <> 1),
            (select count(*) from Lote L where L.cdSaida = K.cdSaida and L.cdProduto = K.cdProduto),
            (select coalesce(sum(qtSolicitada), 0) from Lote L where L.cdSaida = K.cdSaida and L.cdProduto = K.cdProduto),
            (select coalesce(sum(qtSolicitada), 0) from Lote L where L.cdSaida = K.cdSaida and L.cdProduto = K.cdProduto
                                                                     and L.Etapa = 1),
            (select coalesce(sum(qtSolicitada), 0) from Lote L where L.cdSaida = K.cdSaida and L.cdProduto = K.cdProduto
                                                                     and L.Etapa = 5),
            (select coalesce(sum(qtAtendida), 0) from Lote L where L.cdSaida = K.cdSaida and L.cdProduto = K.cdProduto
                                                                   and L.Etapa = 1),
            (select coalesce(sum(qtAtendida), 0) from Lote L where L.cdSaida = K.cdSaida and L.cdProduto = K.cdProduto
                                                                   and L.Etapa in (2, 3, 4))),
          E'\n' order by K.cdSaida, K.cdProduto)
   from (select cdSaida, cdProduto from tbSaidaProduto union select cdSaida, cdProduto from Prod
         union select cdSaida, cdProduto from Lote) K),
  (select string_agg(concat_ws('|', 'v', V.cdVolume, V.cdSaida, V.cdVolumeStatus, V.cdCaixaTipo,
            (select count(*) from tbSaidaVolumeProduto P where P.cdVolume = V.cdVolume),
            (select count(*) from tbSaidaVolumeProduto P where P.cdVolume = V.cdVolume and P.qtAtendida > 0),
            (select coalesce(sum(qtAtendida), 0) from tbSaidaVolumeProduto P where P.cdVolume = V.cdVolume and P.qtAtendida > 0),
            (select count(*) from tbSaidaVolumeLote L where L.cdVolume = V.cdVolume),
            (select coalesce(sum(qtAtendida), 0) from tbSaidaVolumeLote L where L.cdVolume = V.cdVolume),
            (select count(*) from tbSaidaVolumeHistorico H where H.cdVolume = V.cdVolume and H.cdVolumeStatus in (1, 2)),
            (select coalesce(max(P.qtEmbalagem * coalesce(Prd.Volume, 0)), 0) from tbSaidaVolumeProduto P
             left join tbProduto Prd on Prd.cdProduto = P.cdProduto where P.cdVolume = V.cdVolume),
            (select coalesce(sum(P.qtEmbalagem * coalesce(Prd.Peso, 0)), 0) from tbSaidaVolumeProduto P
             left join tbProduto Prd on Prd.cdProduto = P.cdProduto where P.cdVolume = V.cdVolume),
            (select trim_scale(coalesce(sum(P.qtAtendida::numeric / nullif(P.qtEmbalagem, 0) * coalesce(Prd.Peso, 0)), 0))
             from tbSaidaVolumeProduto P left join tbProduto Prd on Prd.cdProduto = P.cdProduto
             where P.cdVolume = V.cdVolume)),
          E'\n' order by V.cdVolume)
   from tbSaidaVolume V),
  (select string_agg(concat_ws('|', 'c', K.cdVolume, K.cdUsuario,
            coalesce((select H.DataHora::timestamp(3)::text from tbSaidaVolumeHistorico H
                      where H.cdVolume = K.cdVolume and H.cdUsuario = K.cdUsuario and H.cdVolumeStatus = 5), '-'),
            coalesce((select H.DataHora::timestamp(3)::text from tbSaidaVolumeHistorico H
                      where H.cdVolume = K.cdVolume and H.cdUsuario = K.cdUsuario and H.cdVolumeStatus = 6), '-'),
            exists (select 1 from tbSaidaVolumeHistorico H
                    where H.cdVolume = K.cdVolume and H.cdUsuario = K.cdUsuario and H.cdVolumeStatus = 102),
            (select count(*) from tbSaidaVolumeErroConferencia E where E.cdVolume = K.cdVolume and E.cdUsuario = K.cdUsuario),
            not exists (select 1 from tbSaidaVolumeHistorico H where H.cdVolume = K.cdVolume and H.cdVolumeStatus in (1, 2)),
            coalesce((select S.dtSaida::text from tbSaidaVolume V join tbSaida S using (cdSaida) where V.cdVolume = K.cdVolume),
                     '-')),
          E'\n' order by K.cdVolume, K.cdUsuario)
   from (select cdVolume, cdUsuario from tbSaidaVolumeHistorico where cdVolumeStatus in (5, 6, 102)
         union select cdVolume, cdUsuario from tbSaidaVolumeErroConferencia) K))
)";

// Receiving: every invoice's kept totals, the day totals summed per pair, the month totals.
const char* const TotaisEntradaMantidos = R"(
select concat_ws(E'\n',
  (select string_agg(concat_ws('|', cdEntrada, qtLinhas, qtNotaFiscal, QtCaixa, dtEntrada, coalesce(dtConferencia::text, '-')),
                     E'\n' order by cdEntrada)
   from tbEntradaResumo),
  (select string_agg(concat_ws('|', 'd', dtEntrada, coalesce(dtConferencia::text, '-'), n, q, x), E'\n'
                     order by dtEntrada, dtConferencia nulls first)
   from (select dtEntrada, dtConferencia, sum(QtNotas) as n, sum(qtUnidades) as q, sum(QtCaixa) as x
         from tbEntradaResumoDia group by dtEntrada, dtConferencia having sum(QtNotas) <> 0) D),
  (select string_agg(concat_ws('|', 'm', coalesce(dtMes::text, '-'), cdProduto, qtEntrada, qtLinhas), E'\n'
                     order by dtMes nulls first, cdProduto)
   from tbEntradaResumoMes where qtLinhas <> 0))
)";

// Recounts receiving from the detail rows. Nota gives, per invoice, its line count, summed
// qtNotaFiscal and boxes from EntradaResumoCaixas, with the entry and check dates cast to date.
// The day section regroups Nota by those two dates, with a null check date first. Month rows count
// only entries with cdEntradaStatus 2, grouped by the month of dtConferencia and by product. Every
// recounted group has at least one row, matching the kept texts, which leave out zero-note days
// and zero-line months. An invoice with no product rows gets no Nota row, because of the inner
// join.
const char* const TotaisEntradaSomados = R"(
with Nota as (
  select E.cdEntrada, count(*) as n, sum(P.qtNotaFiscal) as q, sum(EntradaResumoCaixas(P.qtNotaFiscal, Prd.Embalagem)) as x,
         cast(E.dtEntrada as date) as e, cast(E.dtConferencia as date) as c
  from tbEntrada E join tbEntradaProduto P using (cdEntrada) join tbProduto Prd on Prd.cdProduto = P.cdProduto
  group by E.cdEntrada
)
select concat_ws(E'\n',
  (select string_agg(concat_ws('|', cdEntrada, n, q, x, e, coalesce(c::text, '-')), E'\n' order by cdEntrada) from Nota),
  (select string_agg(concat_ws('|', 'd', e, coalesce(c::text, '-'), n, q, x), E'\n' order by e, c nulls first)
   from (select e, c, count(*) as n, sum(q) as q, sum(x) as x from Nota group by e, c) D),
  (select string_agg(concat_ws('|', 'm', coalesce(m::text, '-'), cdProduto, q, n), E'\n' order by m nulls first, cdProduto)
   from (select cast(date_trunc('month', E.dtConferencia) as date) as m, Lt.cdProduto, sum(L.qtEntrada) as q, count(*) as n
         from tbEntradaLote L join tbEntrada E using (cdEntrada) join tbLote Lt on Lt.cdLote = L.cdLote
         where E.cdEntradaStatus = 2
         group by 1, 2) M))
)";
