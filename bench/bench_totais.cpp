// The statements that read the outbound totals kept by triggers (and the receiving totals per
// pair of days) against the statements they replaced, on the database of the PG* environment
// variables (scripts/bench: the large demo warehouse). The replaced statements are the ones
// kept beside the tests (tests/model/shipping/referencia); each runs in its query's place
// through the same class function as the current one, in turns, and the two packets are
// compared (fields and rows, in order where the statement sorts). Prints, per statement, the
// median of each, the rows and whether the packets are identical. Periods: the production
// panel's month and the indicator's moment now, the indicator's shortages of the last day with
// orders (today on a warehouse generated today), the last whole month for the reports, the
// month lists, the analysis per client and the order search, the load search without filters.
// First argument: how many runs of each (default 3); second, optional: only the statements whose
// name contains it. Exit code 1 when a packet differs or a
// statement fails to run; a slow statement is only reported.
#include "bench/uBench.h"
#include "foundation/data/TDataModules.h"
#include "model/receiving/TEntrada.h"
#include "model/receiving/TEstoqueExpedicao.h"
#include "model/receiving/TdmEntrada.h"
#include "model/receiving/TdmEstoqueExpedicao.h"
#include "model/shipping/TCaixa.h"
#include "model/shipping/TCarga.h"
#include "model/shipping/TSaida.h"
#include "model/shipping/TdmCaixa.h"
#include "model/shipping/TdmCarga.h"
#include "model/shipping/TdmSaida.h"

#include <QCoreApplication>
#include <QDate>
#include <QFile>
#include <QTemporaryDir>

#include <functional>

using namespace bench;

namespace {

// One statement pair to compare: the query object whose SQL text is swapped, the file holding the
// replaced text, whether the statement fixes its row order, and the class function that runs the
// query and returns its packet.
struct TCaso {
    QString Nome;
    // A function rather than a pointer, so the query is fetched from its data module at the moment
    // the case runs.
    std::function<TQuery*()> Consulta;
    QString Referencia; // file in tests/model/shipping/referencia
    // When false, the rows of both packets are sorted as text before comparing, so a difference in
    // row order alone is not reported.
    bool Ordenada;
    std::function<DataPacket()> Chamar;
};

// Resolved from the executable's directory, two levels up, so it only finds the files when the
// binary sits at that depth below the source tree.
QString Pasta() { return QCoreApplication::applicationDirPath() + QStringLiteral("/../../tests/model/shipping/referencia/"); }

QString Ler(const QString& nome)
{
    QFile f(Pasta() + nome);
    // A missing file throws a std::runtime_error that names the file.
    if (!f.open(QIODevice::ReadOnly))
        throw std::runtime_error(("referência ausente: " + nome).toStdString());
    return QString::fromUtf8(f.readAll());
}

// A packet as text: its fields with their types, then each row with every value at full
// precision (NULL apart from ""); rows sorted when the statement does not sort them.
QStringList Texto(const DataPacket& p, bool ordenada)
{
    // Built from the field list and every row, so the comparison covers both the shape and the
    // content of the packet.
    QStringList campos, linhas;
    for (const TCampoDef& c : p.Campos())
        campos << QStringLiteral("%1:%2:%3").arg(c.Nome).arg(static_cast<int>(c.Tipo)).arg(c.Tamanho);
    for (int l = 0; l < p.RecordCount(); ++l) {
        QStringList v;
        for (int c = 0; c < p.FieldCount(); ++c) {
            const QVariant x = p.Valor(l, c);
            // NULL is written as "<null>", so it stays distinct from an empty string; doubles use
            // 17 significant digits, so 0.1 prints as 0.10000000000000001 and a difference in the
            // last bits shows.
            v << (p.Nulo(l, c) ? QStringLiteral("<null>")
                               : x.typeId() == QMetaType::Double ? QString::number(x.toDouble(), 'g', 17) : x.toString());
        }
        linhas << v.join(QLatin1Char('|'));
    }
    // A lexical sort of the joined row lines, applied to both sides alike, so two packets with the
    // same rows in any order give the same list.
    if (!ordenada)
        linhas.sort();
    // The header line is prepended after the sort, so it stays first whatever the rows contain.
    return QStringList{campos.join(QLatin1Char(','))} + linhas;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    // Never below 1: a non-numeric argument makes atoi return 0, which becomes 1.
    const int vezes = argc > 1 ? std::max(1, std::atoi(argv[1])) : 3;
    // With no second argument the filter is empty, and every name contains the empty string, so
    // every case runs.
    const QString filtro = argc > 2 ? QString::fromLocal8Bit(argv[2]) : QString();
    QTemporaryDir pasta;
    IniciarComoPrograma(pasta.path());
    const std::unique_ptr<TConexao> principal = AbrirConexaoPrincipal(ParametrosDoAmbiente());
    TConexao& conexao = *principal;
    // Running these three files creates the objects dropped at the end (names ending in
    // Referencia), which the replaced statements call.
    const char* const funcoes[] = {"AtendimentoSaida.sql", "vwCargaResumo.sql", "EficienciaEntradaPorDia.sql"};
    for (const char* f : funcoes)
        Executar(conexao, Ler(QString::fromLatin1(f)));

    // Today comes from the database's current_date rather than the machine's clock, so the periods
    // follow the server.
    const QDate hoje = conexao.Consultar(TComandoSql::Posicional(QStringLiteral("select current_date"), {})).DataHora(0, 0).date();
    // mes is the first day of the current month and anterior the first day of the month before it.
    const QDate mes(hoje.year(), hoje.month(), 1), anterior = mes.addMonths(-1);
    const auto br = [](const QDate& d) { return d.toString(QStringLiteral("dd/MM/yyyy")); };
    // The last whole month: in month M, de is the 1st of M-1 and ate is the day before the 1st of
    // M, its last day.
    const QString de = br(anterior), ate = br(mes.addDays(-1));
    // The latest order date; the receiving shortage reports are called at noon of that day, so
    // they have orders to report on.
    const QDate ultimoDia =
        conexao.Consultar(TComandoSql::Posicional(QStringLiteral("select max(dtSaida) from tbSaida"), {})).DataHora(0, 0).date();
    // Turns a pointer to a member of TdmSaida into a function that reads dmSaida only when it is
    // called.
    const auto saida = [](TQuery* TdmSaida::*q) { return [q] { return dmSaida->*q; }; };
    // The user with the most batch entries, ties going to the lowest code, so the individual
    // productivity reports have rows to return.
    const int conferente = static_cast<int>(
        conexao
            .Consultar(TComandoSql::Posicional(
                QStringLiteral("select cdUsuario from tbEntradaLote group by cdUsuario order by count(*) desc, cdUsuario limit 1"), {}))
            .Inteiro(0, 0));
    const auto entrada = [](TQuery* TdmEntrada::*q) { return [q] { return dmEntrada->*q; }; };
    // The lambdas capture the dates and the user code by reference; these locals live until main
    // returns, past the loop that calls them.
    const QList<TCaso> casos = {
        {"ProducaoDiaria (mês)", saida(&TdmSaida::QryProducaoDiaria), "QryProducaoDiaria.sql", true,
         [&] { return TSaida::ProducaoDiaria(mes.month(), mes.year()); }},
        {"ProdDiaItem (mês)", saida(&TdmSaida::QryProdDiaItem), "QryProdDiaItem.sql", true,
         [&] { return TSaida::ProdDiaItem(mes.month(), mes.year()); }},
        {"ProducaoDiariaExcl (mês)", saida(&TdmSaida::QryProducaoDiariaExcl), "QryProducaoDiariaExcl.sql", true,
         [&] { return TSaida::ProducaoDiariaExcl(mes.month(), mes.year()); }},
        {"RelatorioProducaoTempo (agora)", entrada(&TdmEntrada::QryRelatorioProducaoTempo), "QryRelatorioProducaoTempo.sql",
         true, [] { return TEntrada::RelatorioProducaoTempo(QDateTime::currentDateTime()); }},
        {"RelatorioProducaoExcl (último dia)", entrada(&TdmEntrada::QryRelatorioProducaoExcl),
         "QryRelatorioProducaoExcl.sql", false,
         [&] { return TEntrada::RelatorioProducaoExcl(QDateTime(ultimoDia, QTime(12, 0))); }},
        {"RelatorioProducao (último dia)", entrada(&TdmEntrada::QryRelatorioProducao), "QryRelatorioProducao.sql", true,
         [&] { return TEntrada::RelatorioProducao(QDateTime(ultimoDia, QTime(12, 0))); }},
        {"RelatorioProducaoVolume (último dia)", entrada(&TdmEntrada::QryRelatorioProducaoVolume),
         "QryRelatorioProducaoVolume.sql", true,
         [&] { return TEntrada::RelatorioProducaoVolume(QDateTime(ultimoDia, QTime(12, 0))); }},
        {"DhsSaidaAnual", saida(&TdmSaida::QryDhsSaidaAnual), "QryDhsSaidaAnual.sql", true,
         [&] { return TSaida::DhsSaidaAnual(mes.year(), mes.month()); }},
        {"RelatorioEficienciaDiario (mês)", entrada(&TdmEntrada::qryRelatorioEficienciaDiario),
         "qryRelatorioEficienciaDiario.sql", true, [&] { return TEntrada::RelatorioEficienciaDiario(mes.month(), mes.year(), -1); }},
        {"RelatorioEficienciaDiario (gráfico)", entrada(&TdmEntrada::QryGrafEficienciaDiaria), "QryGrafEficienciaDiaria.sql",
         true, [&] { return TEntrada::RelatorioEficienciaDiario(mes.month(), mes.year(), 1); }},
        {"RelatorioEficienciaMensal (ano)", entrada(&TdmEntrada::qryRelatorioEficienciaMensal),
         "qryRelatorioEficienciaMensal.sql", true, [&] { return TEntrada::RelatorioEficienciaMensal(mes.year(), 0); }},
        {"RelatorioEficienciaMensal (gráfico)", entrada(&TdmEntrada::QryGraphEficienciaMensal), "QryGraphEficienciaMensal.sql",
         true, [&] { return TEntrada::RelatorioEficienciaMensal(mes.year(), 1); }},
        {"RelatorioFaltas", saida(&TdmSaida::qryRelatorioFaltas), "qryRelatorioFaltas.sql", false,
         [&] { return TSaida::RelatorioFaltas(de, ate); }},
        {"RelatorioReconferencia", saida(&TdmSaida::qryRelatorioReconferencia), "qryRelatorioReconferencia.sql", false,
         [&] { return TSaida::RelatorioReconferencia(de, ate, QStringLiteral("%"), 0); }},
        {"RelatorioReconferencia (setor 2)", saida(&TdmSaida::qryRelatorioReconferencia), "qryRelatorioReconferencia.sql",
         false, [&] { return TSaida::RelatorioReconferencia(de, ate, QStringLiteral("%"), 2); }},
        {"RelatorioEficienciaSeparacao", saida(&TdmSaida::qryRelatorioEficienciaSeparacao),
         "qryRelatorioEficienciaSeparacao.sql", false, [&] { return TSaida::RelatorioEficienciaSeparacao(de, ate); }},
        {"RelatorioProdutividadeGeral", saida(&TdmSaida::qryRelatorioProdutividadeGeral),
         "qryRelatorioProdutividadeGeral.sql", false, [&] { return TSaida::RelatorioProdutividadeGeral(de, ate); }},
        {"RelatorioProdutividadeSeparacao", saida(&TdmSaida::qryRelatorioProdutividadeSeparacao),
         "qryRelatorioProdutividadeSeparacao.sql", false, [&] { return TSaida::RelatorioProdutividadeSeparacao(de, ate); }},
        {"SaidaMovimentacao", saida(&TdmSaida::QrySaidaMovimentacao), "QrySaidaMovimentacao.sql", true,
         [&] { return TSaida::SaidaMovimentacao(0, 0, 0, 0, 0, de, ate); }},
        {"SaidasLote", saida(&TdmSaida::QrySaidasLote), "QrySaidasLote.sql", true,
         [&] { return TSaida::SaidasLote(0, 2, 0, 3, 8, de, ate); }},
        {"RelAnalisePorCliente (mês)", saida(&TdmSaida::QryRelAnalisePorCliente), "QryRelAnalisePorCliente.sql", true,
         [&] { return TSaida::RelAnalisePorCliente(de, ate, "%", "%", "%", "%", 0, 99999999); }},
        {"RelAnalisePorCliente (mês, setor 1%)", saida(&TdmSaida::QryRelAnalisePorCliente), "QryRelAnalisePorCliente.sql",
         true, [&] { return TSaida::RelAnalisePorCliente(de, ate, "%", "%", "1%", "%", 0, 99999999); }},
        {"TSaida::Pesquisar (mês)", saida(&TdmSaida::qryPesquisar), "qryPesquisar.sql", true,
         [&] { return TSaida::Pesquisar("", de, ate, "", "", "", "", "", "", "", "", ""); }},
        {"Monitor (30 dias)", [] { return dmEstoqueExpedicao->QryMonitor; }, "QryMonitor.sql", true,
         [&] { return TEstoqueExpedicao::Monitor(0, 0, 0, br(hoje.addDays(-29)), br(hoje), 0, 0); }},
        {"TCaixa::RelatorioStatus (mês)", [] { return dmCaixa->qryRelatorioStatus; }, "qryRelatorioStatus.sql", true,
         [&] { return TCaixa::RelatorioStatus(de, ate, 0, 0, 0); }},
        {"TCaixa::RelRastreamentoStatus (mês)", [] { return dmCaixa->qryRelRastreamentoStatus; },
         "qryRelRastreamentoStatus.sql", true, [&] { return TCaixa::RelRastreamentoStatus(de, ate, 0, 0, 0); }},
        {"RelatorioProdutividadeIndividualDiario (mês)", entrada(&TdmEntrada::qryRelatorioProdutividadeIndividualDiario),
         "qryRelatorioProdutividadeIndividualDiario.sql", true,
         [&] { return TEntrada::RelatorioProdutividadeIndividualDiario(anterior.month(), anterior.year(), conferente); }},
        {"RelatorioProdutividadeIndividualMensal (ano)", entrada(&TdmEntrada::qryRelatorioProdutividadeIndividualMensal),
         "qryRelatorioProdutividadeIndividualMensal.sql", true,
         [&] { return TEntrada::RelatorioProdutividadeIndividualMensal(anterior.year(), conferente); }},
        {"TCarga::Pesquisar (sem filtro)", [] { return dmCarga->qryPesquisar; }, "qryPesquisarCarga.sql", true,
         [] { return TCarga::Pesquisar("", "", "", "", "", "", "", 0); }},
    };

    std::printf("Declarações lidas dos totais mantidos contra as que substituíram (%d vezes cada, em turnos; "
                "mês do painel %s, período %s a %s)\n",
                vezes, qPrintable(mes.toString(QStringLiteral("MM/yyyy"))), qPrintable(de), qPrintable(ate));
    std::printf("  %-38s %12s %12s %9s  %-9s %s\n", "declaração", "antes (ms)", "depois (ms)", "linhas", "idênticas",
                "carga");
    int diferentes = 0;
    for (const TCaso& c : casos) {
        if (!c.Nome.contains(filtro))
            continue;
        // The query's current SQL is kept in texto so it can be put back after each run of the
        // replaced text.
        TQuery* q = c.Consulta();
        const QStringList texto = q->SQL;
        const QStringList referencia = Ler(c.Referencia).split(QLatin1Char('\n'));
        std::vector<double> antes, depois;
        QStringList pacoteAntes, pacoteDepois;
        int linhas = 0;
        try {
            // Each turn runs the replaced statement and then the current one, so a change in
            // machine load weighs on both; only the last turn's packets are compared.
            for (int i = 0; i < vezes; ++i) {
                // The class function runs whatever SQL the query object holds, so swapping the
                // text makes the same call run the replaced statement.
                q->SQL = referencia;
                auto t = Relogio::now();
                DataPacket p = c.Chamar();
                antes.push_back(Ms(t));
                pacoteAntes = Texto(p, c.Ordenada);
                // Put back before the second call; this also leaves the query holding its own text
                // once the loop ends.
                q->SQL = texto;
                t = Relogio::now();
                p = c.Chamar();
                depois.push_back(Ms(t));
                pacoteDepois = Texto(p, c.Ordenada);
                // The row count shown is that of the current statement's packet.
                linhas = p.RecordCount();
            }
        } catch (const std::exception& e) {
            // The exception may come from the replaced run, so the current text is put back before
            // moving on; a failure counts toward the exit code like a differing packet.
            q->SQL = texto;
            std::printf("  %-38s falhou: %s\n", qPrintable(c.Nome), e.what());
            ++diferentes;
            continue;
        }
        // Compares the full text lists, header line included, so fields, types, sizes and every
        // value must match.
        const bool iguais = pacoteAntes == pacoteDepois;
        diferentes += iguais ? 0 : 1;
        std::printf("  %-38s %12.1f %12.1f %9d  %-9s %s\n", qPrintable(c.Nome), Mediana(antes), Mediana(depois), linhas,
                    iguais ? "sim" : "NÃO", CargaMaquina().constData());
        std::fflush(stdout);
    }
    // Removes the objects the three reference files created, so the database is left without them.
    for (const char* s : {"drop view vwCargaResumoReferencia", "drop function AtendimentoSaidaReferencia",
                          "drop function EficienciaEntradaPorDiaReferencia"})
        Executar(conexao, QString::fromLatin1(s));
    TDataModules::DestruirTodos();
    // Exit 1 when any selected case failed or its packets differed; slow timings alone never
    // change the code.
    return diferentes == 0 ? 0 : 1;
}
