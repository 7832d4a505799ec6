// The statements that read the outbound totals kept by triggers (and the receiving efficiency,
// the receiving totals per pair of days, the check-in performance) give the same packets as the statements they replaced (kept in tests/model/shipping/referencia), on the demonstration
// warehouse (db/demo, scale 1) and again after changes made with the triggers on: the same
// fields with the same types, and the same rows (in the same order where the statement sorts).
// Each reference runs in its query's place, through the same class function.
#include "model/receiving/TEntrada.h"
#include "model/receiving/TEstoqueExpedicao.h"
#include "model/receiving/TdmEntrada.h"
#include "model/receiving/TdmEstoqueExpedicao.h"
#include "model/shipping/TCaixa.h"
#include "model/shipping/TCarga.h"
#include "model/shipping/TSaida.h"
#include "model/shipping/TSaidaVolume.h"
#include "model/shipping/TdmCaixa.h"
#include "model/shipping/TdmCarga.h"
#include "model/shipping/TdmSaida.h"
#include "model/shipping/TdmSaidaVolume.h"

#include "foundation/data/TdmPrincipal.h"
#include "foundation/text/uDataHora.h"
#include "support/TAmbienteTeste.h"
#include "support/uTesteDados.h"

#include <QDate>
#include <QFile>

#include <functional>

// Google Test picks up these PrintTo overloads when it prints values in failure messages, so a
// QString appears quoted and a QStringList of rows appears one row per indented line, which lets a
// maintainer see which rows differ; they are static and only reached through Google Test's
// printing, hence maybe_unused.
[[maybe_unused]] static void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }
[[maybe_unused]] static void PrintTo(const QStringList& l, std::ostream* os)
{
    *os << "\n    " << l.join(QStringLiteral("\n    ")).toStdString();
}

namespace {

// Root of the source tree, taken from the build-time macro; the reference statements and the
// demonstration loading are both found relative to it.
const QString Raiz = QStringLiteral(VEXA_RAIZ_FONTES);

// Reads a whole reference file from tests/model/shipping/referencia as UTF-8 text; a file that
// cannot be opened throws, which fails the setup or the comparison that asked for it instead of
// comparing against empty text.
QString LerReferencia(const QString& nome)
{
    QFile f(Raiz + QStringLiteral("/tests/model/shipping/referencia/") + nome);
    if (!f.open(QIODevice::ReadOnly))
        throw std::runtime_error(("referência ausente: " + nome).toStdString());
    return QString::fromUtf8(f.readAll());
}

// Every value with its full precision; NULL apart from "".
QString TextoExato(const DataPacket& p, int linha, int col)
{
    // A null becomes the marker text rather than an empty string, so a NULL on one side and '' on
    // the other still count as a difference.
    if (p.Nulo(linha, col))
        return QStringLiteral("<null>");
    const QVariant v = p.Valor(linha, col);
    // Doubles use 17 significant digits so two values that differ in any bit print differently,
    // e.g. 0.1 prints as 0.10000000000000001; every other type goes through QVariant::toString.
    if (v.typeId() == QMetaType::Double)
        return QString::number(v.toDouble(), 'g', 17);
    return v.toString();
}

// Turns a packet into one string per record with its fields joined by '|'. When the statement does
// not sort its rows, the list is sorted so that both packets are compared as the same multiset of
// rows; duplicate rows are kept, so a row counted twice still shows as a difference.
QStringList Linhas(const DataPacket& p, bool ordenada)
{
    QStringList r;
    for (int l = 0; l < p.RecordCount(); ++l) {
        QStringList v;
        for (int c = 0; c < p.FieldCount(); ++c)
            v << TextoExato(p, l, c);
        r << v.join(QLatin1Char('|'));
    }
    if (!ordenada)
        r.sort();
    return r;
}

// One comparison: Consulta finds the query object the class function runs (read when the case
// runs), Referencia names the statement that is put in its place, Ordenada says whether row order
// must match, and Chamar calls the class function with the case's arguments.
struct TCaso {
    QString Nome;
    std::function<TQuery*()> Consulta;
    QString Referencia; // file in referencia/
    bool Ordenada;
    std::function<DataPacket()> Chamar;
};

// Each test gets a fresh database loaded with the demonstration data; the cases are built only
// after SetUp, because they read the server's day and the data modules.
class TSaidaResumoDemoTest : public TAmbienteTeste {
protected:
    // The order matters: the database must exist before the demonstration is loaded, the three
    // reference scripts need the loaded schema, and dmPrincipal is created last so it sees all of
    // it. A fatal failure while loading ends SetUp early so the scripts do not run against a
    // half-loaded database.
    void SetUp() override
    {
        TAmbienteTeste::SetUp();
        CriarBanco();
        // the demonstration warehouse, loaded as scripts/test and scripts/bench load it
        CarregarDemonstracao(Raiz);
        if (HasFatalFailure())
            return;
        ExecutarNoServidor(NomeBanco, LerReferencia(QStringLiteral("AtendimentoSaida.sql")));
        ExecutarNoServidor(NomeBanco, LerReferencia(QStringLiteral("vwCargaResumo.sql")));
        ExecutarNoServidor(NomeBanco, LerReferencia(QStringLiteral("EficienciaEntradaPorDia.sql")));
        CriarDmPrincipal();
    }

    // The cases, with periods around the server's day (the demonstration's dates follow it).
    static QList<TCaso> Casos()
    {
        // Today is taken from the server, not the test machine's clock, so the periods line up
        // with the demonstration's dates. If the server's day is the 15th of a month, mes is the
        // 1st of that month, anterior is the 1st of the month before, and de..ate covers the whole
        // month before.
        const QDate hoje = dmPrincipal->ExecuteScalar(QStringLiteral("select current_date"), QVariant()).toDate();
        const QDate mes(hoje.year(), hoje.month(), 1);
        const QDate anterior = mes.addMonths(-1);
        const auto br = [](const QDate& d) { return d.toString(QStringLiteral("dd/MM/yyyy")); };
        const QString de = br(anterior), ate = br(mes.addDays(-1)), hojeBr = br(hoje), anoAtras = br(hoje.addYears(-1));
        QList<TCaso> c;
        // Turns a pointer to a TdmSaida member into a function that reads that member from dmSaida
        // when it is called, so the query is fetched at comparison time rather than when the list
        // is built.
        const auto saida = [](TQuery* TdmSaida::*q) { return [q] { return dmSaida->*q; }; };
        // The current month, the previous one and one six months back, each with the four monthly
        // output reports.
        for (const QDate& m : {mes, anterior, mes.addMonths(-6)}) {
            const QString sufixo = m.toString(QStringLiteral(" MM/yyyy"));
            c << TCaso{"ProducaoDiaria" + sufixo, saida(&TdmSaida::QryProducaoDiaria), "QryProducaoDiaria.sql", true,
                       [m] { return TSaida::ProducaoDiaria(m.month(), m.year()); }};
            c << TCaso{"ProdDiaItem" + sufixo, saida(&TdmSaida::QryProdDiaItem), "QryProdDiaItem.sql", true,
                       [m] { return TSaida::ProdDiaItem(m.month(), m.year()); }};
            c << TCaso{"ProducaoDiariaExcl" + sufixo, saida(&TdmSaida::QryProducaoDiariaExcl), "QryProducaoDiariaExcl.sql",
                       true, [m] { return TSaida::ProducaoDiariaExcl(m.month(), m.year()); }};
            // DhsSaidaAnual takes the year before the month, unlike the three calls above.
            c << TCaso{"DhsSaidaAnual" + sufixo, saida(&TdmSaida::QryDhsSaidaAnual), "QryDhsSaidaAnual.sql", true,
                       [m] { return TSaida::DhsSaidaAnual(m.year(), m.month()); }};
        }
        // Four periods as dd/MM/yyyy text: the whole previous month, the current month up to
        // today, the last year up to today, and today alone; the closed-box indicator cases below
        // reuse them.
        const QList<QPair<QString, QString>> periodos = {{de, ate}, {br(mes), hojeBr}, {anoAtras, hojeBr}, {hojeBr, hojeBr}};
        // named locals rather than structured bindings: clang 14 cannot capture a binding in a lambda
        for (const auto& periodo : periodos) {
            const QString ini = periodo.first, fim = periodo.second;
            const QString sufixo = QStringLiteral(" %1-%2").arg(ini, fim);
            c << TCaso{"RelatorioFaltas" + sufixo, saida(&TdmSaida::qryRelatorioFaltas), "qryRelatorioFaltas.sql", false,
                       [ini, fim] { return TSaida::RelatorioFaltas(ini, fim); }};
            c << TCaso{"RelatorioEficienciaSeparacao" + sufixo, saida(&TdmSaida::qryRelatorioEficienciaSeparacao),
                       "qryRelatorioEficienciaSeparacao.sql", false,
                       [ini, fim] { return TSaida::RelatorioEficienciaSeparacao(ini, fim); }};
            c << TCaso{"RelatorioProdutividadeGeral" + sufixo, saida(&TdmSaida::qryRelatorioProdutividadeGeral),
                       "qryRelatorioProdutividadeGeral.sql", false,
                       [ini, fim] { return TSaida::RelatorioProdutividadeGeral(ini, fim); }};
            c << TCaso{"RelatorioProdutividadeSeparacao" + sufixo, saida(&TdmSaida::qryRelatorioProdutividadeSeparacao),
                       "qryRelatorioProdutividadeSeparacao.sql", false,
                       [ini, fim] { return TSaida::RelatorioProdutividadeSeparacao(ini, fim); }};
            // Three user and sector pairs, passed to RelatorioReconferencia as they stand: "%" and
            // "105" with sector 0, and "1%" with sector 2.
            for (const auto& filtro : QList<QPair<QString, int>>{{"%", 0}, {"105", 0}, {"1%", 2}}) {
                const QString usuario = filtro.first;
                const int setor = filtro.second;
                c << TCaso{QStringLiteral("RelatorioReconferencia %1 %2%3").arg(usuario).arg(setor).arg(sufixo),
                           saida(&TdmSaida::qryRelatorioReconferencia), "qryRelatorioReconferencia.sql", false,
                           [ini, fim, usuario, setor] { return TSaida::RelatorioReconferencia(ini, fim, usuario, setor); }};
            }
            // SaidaMovimentacao gets zero for every numeric filter and only the period varies;
            // SaidasLote below gets fixed non-zero filters.
            c << TCaso{"SaidaMovimentacao" + sufixo, saida(&TdmSaida::QrySaidaMovimentacao), "QrySaidaMovimentacao.sql", true,
                       [ini, fim] { return TSaida::SaidaMovimentacao(0, 0, 0, 0, 0, ini, fim); }};
            c << TCaso{"SaidasLote" + sufixo, saida(&TdmSaida::QrySaidasLote), "QrySaidasLote.sql", true,
                       [ini, fim] { return TSaida::SaidasLote(0, 2, 0, 3, 8, ini, fim); }};
            // Filter set for RelAnalisePorCliente: type, status, sector and client text plus a
            // route range.
            struct TAnalise {
                QString tipo, status, setor, cliente;
                QPair<int, int> rotas;
            };
            // Four filter sets: no filter, one type with one sector, a client prefix, and one
            // status with a sector prefix and routes 2 to 5.
            for (const TAnalise& a : QList<TAnalise>{{"%", "%", "%", "%", {0, 99999999}}, {"1", "%", "2", "%", {0, 99999999}},
                                                     {"%", "%", "%", "1%", {0, 99999999}}, {"%", "5", "1%", "%", {2, 5}}})
                c << TCaso{QStringLiteral("RelAnalisePorCliente %1 %2 %3 %4 %5-%6%7")
                               .arg(a.tipo, a.status, a.setor, a.cliente)
                               .arg(a.rotas.first)
                               .arg(a.rotas.second)
                               .arg(sufixo),
                           saida(&TdmSaida::QryRelAnalisePorCliente), "QryRelAnalisePorCliente.sql", true,
                           [ini, fim, a] {
                               return TSaida::RelAnalisePorCliente(ini, fim, a.tipo, a.status, a.setor, a.cliente,
                                                                   a.rotas.first, a.rotas.second);
                           }};
        }
        // Period and sector for TSaida::Pesquisar; every other argument is passed as an empty
        // string.
        struct TPesquisa {
            QString ini, fim, setor;
        };
        for (const TPesquisa& p : QList<TPesquisa>{{de, ate, ""}, {br(mes), hojeBr, ""}, {de, hojeBr, "2"}, {hojeBr, hojeBr, "1%"}})
            c << TCaso{QStringLiteral("Pesquisar %1-%2 %3").arg(p.ini, p.fim, p.setor), saida(&TdmSaida::qryPesquisar),
                       "qryPesquisar.sql", true, [p] {
                           return TSaida::Pesquisar("", p.ini, p.fim, "", "", "", "", "", "", p.setor, "", "");
                       }};
        // An empty day, the 10th of the previous month (anterior plus nine days) and today; the
        // load query is read from dmCarga directly, since the saida helper only takes TdmSaida
        // members.
        for (const QString& dia : {QString(), br(anterior.addDays(9)), hojeBr})
            c << TCaso{"TCarga::Pesquisar " + dia, [] { return dmCarga->qryPesquisar; }, "qryPesquisarCarga.sql", true,
                       [dia] { return TCarga::Pesquisar("", dia, "", "", "", "", "", 0); }};
        // the dispatch monitor's tiles: every order, a client, a load range, a route range
        // (plain variables, not structured bindings: clang 14 does not capture those in lambdas)
        for (const auto& monitor : QList<std::tuple<QString, QString, int, QPair<int, int>, QPair<int, int>>>{
                 {br(hoje.addDays(-29)), hojeBr, 0, {0, 0}, {0, 0}}, {de, ate, 0, {0, 0}, {0, 0}},
                 {anoAtras, hojeBr, 0, {0, 0}, {0, 0}}, {de, hojeBr, 1, {0, 0}, {0, 0}},
                 {de, hojeBr, 0, {1, 40}, {0, 0}}, {de, hojeBr, 0, {0, 0}, {2, 5}}}) {
            // Each tuple holds period start, period end, client, load range and route range. The
            // first period, today minus 29 days up to today, spans 30 days counting both ends.
            const QString ini = std::get<0>(monitor), fim = std::get<1>(monitor);
            const int cliente = std::get<2>(monitor);
            const QPair<int, int> cargas = std::get<3>(monitor), rotas = std::get<4>(monitor);
            c << TCaso{QStringLiteral("Monitor %1-%2 %3 %4-%5 %6-%7")
                           .arg(ini, fim)
                           .arg(cliente)
                           .arg(cargas.first)
                           .arg(cargas.second)
                           .arg(rotas.first)
                           .arg(rotas.second),
                       [] { return dmEstoqueExpedicao->QryMonitor; }, "QryMonitor.sql", true,
                       [ini, fim, cliente, cargas, rotas] {
                           return TEstoqueExpedicao::Monitor(cliente, cargas.first, cargas.second, ini, fim, rotas.first,
                                                             rotas.second);
                       }};
        }
        // the box-status reports: every box, a period, one status, one route, one client
        const QString vazia; // no bound
        // A null QString stands for an open bound. Each tuple holds start, end, status, client and
        // route, and each one yields a case for both box reports.
        for (const auto& filtro : QList<std::tuple<QString, QString, int, int, int>>{
                 {vazia, vazia, 0, 0, 0}, {de, ate, 0, 0, 0}, {de, vazia, 3, 0, 0}, {vazia, hojeBr, 0, 0, 2},
                 {vazia, vazia, 0, 1, 0}}) {
            const QString ini = std::get<0>(filtro), fim = std::get<1>(filtro);
            const int status = std::get<2>(filtro), cliente = std::get<3>(filtro), rota = std::get<4>(filtro);
            const QString sufixo = QStringLiteral(" %1-%2 %3 %4 %5").arg(ini, fim).arg(status).arg(cliente).arg(rota);
            // The [=] lambdas capture the five filter values by copy, so every case keeps its own
            // filter after the loop moves on.
            c << TCaso{"RelatorioStatus" + sufixo, [] { return dmCaixa->qryRelatorioStatus; }, "qryRelatorioStatus.sql",
                       true, [=] { return TCaixa::RelatorioStatus(ini, fim, status, cliente, rota); }};
            c << TCaso{"RelRastreamentoStatus" + sufixo, [] { return dmCaixa->qryRelRastreamentoStatus; },
                       "qryRelRastreamentoStatus.sql", true,
                       [=] { return TCaixa::RelRastreamentoStatus(ini, fim, status, cliente, rota); }};
        }
        // the closed-box picking indicator, analytic and synthetic
        for (const auto& periodo : periodos)
            for (const int usuario : {0, 105}) {
                const QString ini = periodo.first, fim = periodo.second;
                const QString sufixo = QStringLiteral(" %1-%2 %3").arg(ini, fim).arg(usuario);
                c << TCaso{"IndSeparacaoCxFechada" + sufixo, [] { return dmSaidaVolume->QryIndSeparacaoCxFechada; },
                           "QryIndSeparacaoCxFechada.sql", false, // (ordered by name only)
                           [ini, fim, usuario] { return TSaidaVolume::IndSeparacaoCxFechada(ini, fim, usuario); }};
                c << TCaso{"IndSepCxFechSintetico" + sufixo, [] { return dmSaidaVolume->QryIndSepCxFechSintetico; },
                           "QryIndSepCxFechSintetico.sql", false,
                           [ini, fim, usuario] { return TSaidaVolume::IndSepCxFechSintetico(ini, fim, usuario); }};
            }
        // Same idea as the saida helper, for queries held by dmEntrada.
        const auto entrada = [](TQuery* TdmEntrada::*q) { return [q] { return dmEntrada->*q; }; };
        // one user's checked units per day of a month and per month of a year (the users who
        // checked the most lines, and one who checked none)
        const int conferente = dmPrincipal->ExecuteScalar(QStringLiteral("select cdUsuario from tbEntradaLote group by "
                                                                         "cdUsuario order by count(*) desc, cdUsuario limit 1"),
                                                          0)
                                   .toInt();
        for (const int usuario : {conferente, -1})
            for (const QDate& m : {mes, anterior, mes.addMonths(-11)}) {
                const QString sufixo = QStringLiteral(" %1 %2").arg(usuario).arg(m.toString(QStringLiteral("MM/yyyy")));
                c << TCaso{"RelatorioProdutividadeIndividualDiario" + sufixo,
                           entrada(&TdmEntrada::qryRelatorioProdutividadeIndividualDiario),
                           "qryRelatorioProdutividadeIndividualDiario.sql", true,
                           [m, usuario] { return TEntrada::RelatorioProdutividadeIndividualDiario(m.month(), m.year(), usuario); }};
                c << TCaso{"RelatorioProdutividadeIndividualMensal" + sufixo,
                           entrada(&TdmEntrada::qryRelatorioProdutividadeIndividualMensal),
                           "qryRelatorioProdutividadeIndividualMensal.sql", true,
                           [m, usuario] { return TEntrada::RelatorioProdutividadeIndividualMensal(m.year(), usuario); }};
            }
        for (const QDate& m : {mes, anterior, mes.addMonths(-11)}) {
            const QString sufixo = m.toString(QStringLiteral(" MM/yyyy"));
            // The same class function serves the report and the chart: the last argument -1 runs
            // qryRelatorioEficienciaDiario and 1 runs QryGrafEficienciaDiaria, so each case swaps
            // the query that argument selects.
            c << TCaso{"RelatorioEficienciaDiario" + sufixo, entrada(&TdmEntrada::qryRelatorioEficienciaDiario),
                       "qryRelatorioEficienciaDiario.sql", true, [m] { return TEntrada::RelatorioEficienciaDiario(m.month(), m.year(), -1); }};
            c << TCaso{"RelatorioEficienciaDiario (gráfico)" + sufixo, entrada(&TdmEntrada::QryGrafEficienciaDiaria),
                       "QryGrafEficienciaDiaria.sql", true, [m] { return TEntrada::RelatorioEficienciaDiario(m.month(), m.year(), 1); }};
        }
        // Type 0 runs qryRelatorioEficienciaMensal, and types 1 and 2 run
        // QryGraphEficienciaMensal, so the graph query is checked under both types, for this year
        // and the last.
        for (const int ano : {hoje.year(), hoje.year() - 1})
            for (const int tipo : {0, 1, 2})
                c << TCaso{QStringLiteral("RelatorioEficienciaMensal %1 %2").arg(ano).arg(tipo),
                           entrada(tipo == 0 ? &TdmEntrada::qryRelatorioEficienciaMensal : &TdmEntrada::QryGraphEficienciaMensal),
                           tipo == 0 ? "qryRelatorioEficienciaMensal.sql" : "QryGraphEficienciaMensal.sql", true,
                           [ano, tipo] { return TEntrada::RelatorioEficienciaMensal(ano, tipo); }};
        // Today, yesterday, 40 days back and two years back, each at 10:00 UTC.
        for (const QDate& d : {hoje, hoje.addDays(-1), hoje.addDays(-40), hoje.addYears(-2)})
            c << TCaso{"RelatorioProducaoTempo " + br(d), [] { return dmEntrada->QryRelatorioProducaoTempo; },
                       "QryRelatorioProducaoTempo.sql", true,
                       [d] { return TEntrada::RelatorioProducaoTempo(QDateTime(d, QTime(10, 0), Qt::UTC)); }};
        // Today and 1, 2, 9 and 40 days back, at 10:00 in the local time zone; the
        // excluded-production report is compared unordered.
        for (const QDate& d : {hoje, hoje.addDays(-1), hoje.addDays(-2), hoje.addDays(-9), hoje.addDays(-40)}) {
            c << TCaso{"RelatorioProducaoExcl " + br(d), [] { return dmEntrada->QryRelatorioProducaoExcl; },
                       "QryRelatorioProducaoExcl.sql", false,
                       [d] { return TEntrada::RelatorioProducaoExcl(QDateTime(d, QTime(10, 0))); }};
            c << TCaso{"RelatorioProducao " + br(d), [] { return dmEntrada->QryRelatorioProducao; },
                       "QryRelatorioProducao.sql", true,
                       [d] { return TEntrada::RelatorioProducao(QDateTime(d, QTime(10, 0))); }};
            c << TCaso{"RelatorioProducaoVolume " + br(d), [] { return dmEntrada->QryRelatorioProducaoVolume; },
                       "QryRelatorioProducaoVolume.sql", true,
                       [d] { return TEntrada::RelatorioProducaoVolume(QDateTime(d, QTime(10, 0))); }};
        }
        // check-in performance per operator and sector: a month, a year, open bounds on either side
        const QDateTime semData;
        // A previous month, a whole year, and bounds open at the end, at the start, or at both
        // ends; an invalid QDate becomes a null QDateTime, and br of an invalid date gives empty
        // text in the case name.
        for (const auto& periodo : QList<QPair<QDate, QDate>>{{anterior, mes.addDays(-1)}, {hoje.addYears(-1), hoje},
                                                             {mes, QDate()}, {QDate(), hoje}, {QDate(), QDate()}}) {
            const QDateTime ini = periodo.first.isValid() ? DataHoraParede(periodo.first) : semData;
            const QDateTime fim = periodo.second.isValid() ? DataHoraParede(periodo.second) : semData;
            c << TCaso{QStringLiteral("DesempenhoCheckIn %1-%2").arg(br(periodo.first), br(periodo.second)),
                       entrada(&TdmEntrada::QryDesempenhoCheckIn), "QryDesempenhoCheckIn.sql", true,
                       [ini, fim] { return TEntrada::DesempenhoCheckIn(ini, fim); }};
        }
        return c;
    }

    // Runs every case through its class function with the reference in its query's place and
    // with the query's own text; returns how many cases had rows.
    int Comparar(const QString& quando)
    {
        // For each case, runs the class function twice, first with the reference statement as the
        // query text and then with the query's own text, compares the two packets, and returns how
        // many cases had rows under the reference.
        int comLinhas = 0;
        for (const TCaso& c : Casos()) {
            TQuery* q = c.Consulta();
            // The query's own text is saved so it can be put back; without that, later calls and
            // later cases would keep running the reference statement.
            const QStringList texto = q->SQL;
            // The reference file is split into lines because the query keeps its text as a list of
            // lines.
            q->SQL = LerReferencia(c.Referencia).split(QLatin1Char('\n'));
            DataPacket referencia;
            try {
                referencia = c.Chamar();
            } catch (...) {
                q->SQL = texto;
                throw;
            }
            q->SQL = texto;
            const DataPacket atual = c.Chamar();
            // Both the FormaDoPacote result and the rows must match; each message names the case
            // and the phase so a failure can be traced.
            EXPECT_EQ(FormaDoPacote(atual), FormaDoPacote(referencia)) << qPrintable(c.Nome) << " " << qPrintable(quando);
            EXPECT_EQ(Linhas(atual, c.Ordenada), Linhas(referencia, c.Ordenada))
                << qPrintable(c.Nome) << " " << qPrintable(quando);
            // Only the reference's row count matters here; a case where both sides are empty still
            // compares, but it proves little.
            if (referencia.RecordCount() > 0)
                ++comLinhas;
        }
        return comLinhas;
    }
};

} // namespace

// Compares every case on the demonstration data, then changes the data with the triggers on and
// compares again, so totals kept by triggers must follow the changes.
TEST_F(TSaidaResumoDemoTest, EveryChangedStatementGivesTheSamePacketsAsTheOneItReplaced)
{
    // Cases is rebuilt on each call, and Comparar calls it once more, so both comparisons use the
    // same server day.
    const int comLinhas = Comparar(QStringLiteral("(demonstração)"));
    // At least three quarters of the cases must have rows, so the comparison is not mostly empty
    // packets; with 10 cases, 10 * 3 / 4 truncates to 7.
    EXPECT_GE(comLinhas, Casos().size() * 3 / 4) << "too few cases with rows to compare";

    // changes made with the triggers on: checkings counted twice and a second batch line of the
    // same batch in a volume being checked, volumes checked, dispatched and cancelled, lines
    // served short, an order moved to another day, history moved and deleted, errors, items,
    // orders left without items, invoices with confirmed lines left open, products moved to addresses of other sectors or to none, addresses
    // left without a sector
    ExecutarNoServidor(NomeBanco, QStringLiteral(R"(
insert into tbSaidaVolumeConferencia (cdVolume, cdLote, cdEstoqueTipo, cdEndereco, qtSolicitada, qtConferida)
select cdVolume, cdLote, cdEstoqueTipo, cdEndereco, qtSolicitada, 1 from tbSaidaVolumeConferencia where cdVolume % 3 = 0;
insert into tbSaidaVolumeLote (cdVolume, cdLote, cdEstoqueTipo, cdEndereco, qtSolicitada, qtAtendida)
select Vl.cdVolume, Vl.cdLote, 1, null, 1, 0
from tbSaidaVolumeLote Vl join tbSaidaVolume V on V.cdVolume = Vl.cdVolume
where V.cdVolumeStatus in (5, 101) and Vl.cdVolume % 4 = 1;
update tbSaidaVolume set cdVolumeStatus = 6 where cdVolumeStatus = 5 and cdVolume % 2 = 0;
update tbSaidaVolume set cdVolumeStatus = 7 where cdVolumeStatus = 6 and cdVolume % 3 = 0;
update tbSaidaVolume set cdVolumeStatus = 11 where cdVolumeStatus between 3 and 7 and cdVolume % 7 = 0;
update tbSaidaVolumeLote set qtAtendida = qtAtendida - 1 where qtAtendida > 0 and cdVolume % 5 = 0;
update tbSaidaVolumeProduto set qtAtendida = qtAtendida - 1 where qtAtendida > 0 and cdVolume % 5 = 0;
update tbSaida set dtSaida = dtSaida - interval '1 day' where cdSaida % 11 = 0;
update tbSaidaVolumeHistorico set DataHora = DataHora + interval '2 hours' where cdVolume % 13 = 0 and cdVolumeStatus in (5, 6);
delete from tbSaidaVolumeHistorico where cdVolume % 17 = 0 and cdVolumeStatus in (1, 2, 6);
insert into tbSaidaVolumeErroConferencia (cdErroConferencia, dtErroConferencia, cdVolume, cdProduto, cdErroTipo, cdUsuario)
select 900000 + V.cdVolume, current_date, V.cdVolume, Vp.cdProduto, 1, 105
from tbSaidaVolume V join tbSaidaVolumeProduto Vp on Vp.cdVolume = V.cdVolume
where V.cdVolume % 19 = 0 and Vp.cdProduto = (select min(cdProduto) from tbSaidaVolumeProduto P where P.cdVolume = V.cdVolume);
update tbSaidaProduto set qtSolicitada = qtSolicitada + 1 where cdSaida % 23 = 0;
delete from tbSaidaProduto where cdSaida % 37 = 0;
update tbSaida set cdCarga = null where cdCarga is not null and cdSaida % 31 = 0;
update tbEntrada set dtConferencia = dtConferencia + interval '1 day' where cdEntrada % 7 = 0;
update tbEntradaProduto set qtNotaFiscal = qtNotaFiscal + 3 where cdEntrada % 5 = 0;
update tbEntrada set cdEntradaStatus = 1 where cdEntradaStatus = 2 and cdEntrada % 17 = 0;
delete from tbEntrada where cdEntrada % 13 = 0;
delete from tbSaida where cdSaida % 29 = 0;
update tbProduto P set cdEndereco = (select max(E.cdEndereco) from tbEndereco E
                                     where E.cdEnderecoSetor <> coalesce((select cdEnderecoSetor from tbEndereco
                                                                          where cdEndereco = P.cdEndereco), 0))
where P.cdProduto % 7 = 0;
update tbProduto set cdEndereco = null where cdProduto % 11 = 0;
update tbEndereco set cdEnderecoSetor = null where cdEndereco in (select cdEndereco from tbProduto where cdProduto % 13 = 0);
)"));
    // The second comparison's row count is not checked; only the equality of the packets matters
    // after the changes.
    Comparar(QStringLiteral("(após as mudanças)"));
}
