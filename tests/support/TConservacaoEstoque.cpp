/*
 * Snapshots the stock balances into scratch tables and later compares the database against that
 * snapshot. Iniciar must run first: it rebuilds tbTesteConservacaoSaldo (one row per balance),
 * tbTesteConservacaoMovimento (the highest movement id so far) and tbTesteConservacaoLote (per
 * batch, the total and the dispatch units tied to no volume). Verificar and VerificarSaldos run
 * check queries whose results are joined by Juntar. Each check query aggregates all of its
 * failures into one text, and it yields no rows' worth of text when nothing is broken. The Saldos
 * and Volumes texts are spliced in with QString::arg, so the snapshot and every check read
 * balances the same way.
 */
#include "support/TConservacaoEstoque.h"

#include "foundation/data/TdmPrincipal.h"

#include <QStringList>

namespace {

// Every balance row: area, address (the reason for the segregated area), batch, units.
const char* const Saldos = R"(
  select 'E'::text as Area, 0 as cdEndereco, cdLote, qtLote from tbEstoqueEspera
  union all select 'C', 0, cdLote, qtLote from tbEstoqueCrossDocking
  union all select 'S', cdSegregadoMotivo, cdLote, qtLote from tbEstoqueSegregado
  union all select 'P', cdEndereco, cdLote, qtLote from tbEstoqueProducao
  union all select 'X', 0, cdLote, qtLote from tbEstoqueExpedicao)";

// Per batch: the units of the volumes in the dispatch area (Expedicao) and of those in transit
// or delivered (Fora).
const char* const Volumes = R"(
  select Vl.cdLote,
         coalesce(sum(Vl.qtAtendida) filter (where VolumeNaExpedicao(V.cdVolume)), 0) as Expedicao,
         coalesce(sum(Vl.qtAtendida) filter (where V.cdVolumeStatus in (9, 10)), 0) as Fora
  from tbSaidaVolume V join tbSaidaVolumeLote Vl on Vl.cdVolume = V.cdVolume
  group by Vl.cdLote)";

void Executar(const QString& sql)
{
    dmPrincipal->ExecuteSql(sql);
}

// Each check query returns a single aggregated value, so it is read as one scalar and turned into
// text.
QString Texto(const QString& sql)
{
    return dmPrincipal->ExecuteScalar(sql, QString()).toString();
}

} // namespace

void TConservacaoEstoque::Iniciar()
{
    // Dropping first lets Iniciar run again in the same database, since "create table as" fails on
    // an existing table.
    Executar(QStringLiteral("drop table if exists tbTesteConservacaoSaldo, tbTesteConservacaoLote, "
                            "tbTesteConservacaoMovimento"));
    Executar(QStringLiteral("create table tbTesteConservacaoSaldo as %1").arg(QLatin1String(Saldos)));
    // The coalesce to 0 means that with an empty tbMovimentacao, every movement with a positive id
    // recorded later counts as new.
    Executar(QStringLiteral("create table tbTesteConservacaoMovimento as "
                            "select coalesce(max(cdMovimentacao), 0) as Ultimo from tbMovimentacao"));
    // Builds one row per tbLote batch, using coalesce so batches with no stock get 0. Total is all
    // balances of the batch plus the units in volumes of status 9 or 10. ExpedicaoSemVolume is the
    // dispatch balance minus the units of volumes now in dispatch. For example, 10 units in area X
    // with a volume of 4 in dispatch gives 6.
    Executar(QStringLiteral(R"(create table tbTesteConservacaoLote as
with S as (%1), V as (%2)
select L.cdLote,
       coalesce((select sum(qtLote) from S where S.cdLote = L.cdLote), 0)
         + coalesce((select Fora from V where V.cdLote = L.cdLote), 0) as Total,
       coalesce((select sum(qtLote) from S where S.cdLote = L.cdLote and S.Area = 'X'), 0)
         - coalesce((select Expedicao from V where V.cdLote = L.cdLote), 0) as ExpedicaoSemVolume
from tbLote L)")
                 .arg(QLatin1String(Saldos), QLatin1String(Volumes)));
}

namespace {

// Every balance: its start plus its movements.
QString SaldosComMovimentos()
{
    // Each movement after the snapshot counts twice, minus its quantity at the origin text and
    // plus it at the destination text. For example, 3 units of batch 11 from "Área de Espera..."
    // to "Endereço..." with cdEnderecoDestino 7 turn E/0/11 = 30 into 27 and add 3 to P/7/11.
    // Texts matching no area get a null Area and are dropped. No text maps to 'S', so segregated
    // balances must match their snapshot. The full join reports balances that appeared or vanished
    // as well as those that changed.
    return Texto(QStringLiteral(R"(
with Ponta as (
  select M.cdLote, -M.qtMovimentada as q, M.Origem as Texto, M.cdEnderecoOrigem as cdEndereco
  from tbMovimentacao M where M.cdMovimentacao > (select Ultimo from tbTesteConservacaoMovimento)
  union all
  select M.cdLote, M.qtMovimentada, M.Destino, M.cdEnderecoDestino
  from tbMovimentacao M where M.cdMovimentacao > (select Ultimo from tbTesteConservacaoMovimento)
), Lado as (
  select case when Texto like 'Área de Espera%' or Texto like 'Cancelamento Vlm=%' then 'E'
              when Texto like 'Cross Docking%' then 'C'
              when Texto like 'Endereço%' then 'P'
              when Texto = 'Expedição' then 'X' end as Area,
         case when Texto like 'Endereço%' then cdEndereco else 0 end as cdEndereco, cdLote, q
  from Ponta
), Esperado as (
  select Area, cdEndereco, cdLote, sum(q) as qt
  from (select Area, cdEndereco, cdLote, q from Lado where Area is not null
        union all select Area, cdEndereco, cdLote, qtLote from tbTesteConservacaoSaldo) T
  group by Area, cdEndereco, cdLote
), Atual as (%1)
select string_agg(format('saldo %s%s.%s: %s <> %s', coalesce(E.Area, A.Area), coalesce(E.cdEndereco, A.cdEndereco),
                         coalesce(E.cdLote, A.cdLote), coalesce(A.qtLote, 0), coalesce(E.qt, 0)), '; '
                  order by coalesce(E.Area, A.Area), coalesce(E.cdEndereco, A.cdEndereco), coalesce(E.cdLote, A.cdLote))
from Esperado E
full join Atual A on A.Area = E.Area and A.cdEndereco = E.cdEndereco and A.cdLote = E.cdLote
where coalesce(A.qtLote, 0) <> coalesce(E.qt, 0))")
                     .arg(QLatin1String(Saldos)));
}

// Neither the waiting nor the dispatch area below 0.
QString Negativos()
{
    // Only areas E and X are checked; negative balances in the other areas pass.
    return Texto(QStringLiteral(R"(
select string_agg(format('%s negativo no lote %s: %s', Area, cdLote, qtLote), '; ' order by Area, cdLote)
from (%1) S where Area in ('E', 'X') and qtLote < 0)")
                     .arg(QLatin1String(Saldos)));
}

// The list is taken by value, so removing entries never touches the caller's list.
QString Juntar(QStringList pFalhas)
{
    // Drops the checks that found nothing, so the separator is never doubled or left dangling. For
    // example, {"", "X negativo no lote 11: -1"} becomes "X negativo no lote 11: -1".
    pFalhas.removeAll(QString());
    return pFalhas.join(QStringLiteral("; "));
}

} // namespace

// Runs only the movement and negative-balance checks, leaving out the per-batch, dispatch-volume
// and reservation checks.
QString TConservacaoEstoque::VerificarSaldos() { return Juntar({SaldosComMovimentos(), Negativos()}); }

QString TConservacaoEstoque::Verificar()
{
    QStringList falhas;
    // Failures keep the order in which they are appended. The next query rereads each snapshot
    // batch. With ExpedicaoSemVolume 6 and volumes in dispatch now holding 5, the dispatch balance
    // must be 11. Total must equal TotalInicial, so units that left in a volume of status 9 or 10
    // still count through Fora.
    falhas << SaldosComMovimentos();
    // the dispatch area: the units of the volumes in it; per batch: a constant total
    falhas << Texto(QStringLiteral(R"(
with S as (%1), V as (%2), Agora as (
  select L.cdLote, L.Total as TotalInicial, L.ExpedicaoSemVolume,
         coalesce((select sum(qtLote) from S where S.cdLote = L.cdLote), 0)
           + coalesce((select Fora from V where V.cdLote = L.cdLote), 0) as Total,
         coalesce((select sum(qtLote) from S where S.cdLote = L.cdLote and S.Area = 'X'), 0) as Expedicao,
         coalesce((select Expedicao from V where V.cdLote = L.cdLote), 0) as Volumes
  from tbTesteConservacaoLote L
)
select string_agg(concat_ws('; ',
         case when Expedicao <> ExpedicaoSemVolume + Volumes
              then format('expedição do lote %s: %s <> %s dos volumes nela', cdLote, Expedicao, ExpedicaoSemVolume + Volumes) end,
         case when Total <> TotalInicial
              then format('total do lote %s: %s <> %s', cdLote, Total, TotalInicial) end), '; ' order by cdLote)
from Agora
where Expedicao <> ExpedicaoSemVolume + Volumes or Total <> TotalInicial)")
                        .arg(QLatin1String(Saldos), QLatin1String(Volumes)));
    falhas << Negativos();
    // the reservations of the volumes
    falhas << Texto(QStringLiteral(R"(
select string_agg(format('reserva %s do volume %s (status %s)', R.cdReserva, R.cdRegistro, coalesce(V.cdVolumeStatus::text, 'sem volume')),
                  '; ' order by R.cdReserva)
from tbEstoqueReserva R left join tbSaidaVolume V on V.cdVolume = R.cdRegistro
where R.cdReservaMotivo = 1 and (V.cdVolume is null or V.cdVolumeStatus in (9, 10, 11)))"));
    // For each volume in dispatch, both sides are compared as text "units/count". Reservado is the
    // reserved units of type 5 with no address, followed by the count of any other reservations.
    // Servido is the served units, followed by "/0". A volume serving 4 units with a type-5
    // reservation of 4 gives "4/0" on both sides. One extra reservation of another type gives
    // "4/1" and is reported.
    falhas << Texto(QStringLiteral(R"(
select string_agg(format('reservas do volume %s na expedição: %s <> %s', V.cdVolume, Reservado, Servido), '; '
                  order by V.cdVolume)
from tbSaidaVolume V
cross join lateral (select coalesce(sum(qtReservada) filter (where cdEstoqueTipo = 5 and cdEndereco is null), 0)
                             || '/' || count(*) filter (where cdEstoqueTipo <> 5 or cdEndereco is not null) as Reservado
                    from tbEstoqueReserva R where R.cdReservaMotivo = 1 and R.cdRegistro = V.cdVolume) R
cross join lateral (select coalesce(sum(qtAtendida), 0) || '/0' as Servido
                    from tbSaidaVolumeLote Vl where Vl.cdVolume = V.cdVolume) L
where VolumeNaExpedicao(V.cdVolume) and Reservado <> Servido)"));
    return Juntar(falhas);
}
