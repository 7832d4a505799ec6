// The outbound life cycle on the large demo warehouse (scripts/bench: PG* environment
// variables, database vexawms_grande):
//  1. Volumes dispatched per second through the volume class (TSaidaVolume::RegistrarEmExpedicao,
//     bin/vexa_sessao_saida), on one session and on 8 concurrent sessions whose volumes draw
//     from the same few batches (about half of them cancelled again, which returns their units),
//     with the share of dispatches whose deadlock was retried. The orders, batches and balances
//     are the benchmark's own, created for the run and removed afterwards.
//  2. The order search (TSaida::Pesquisar) for the last month of the demo's orders. Goal: median
//     1 s or less.
// First argument: how many searches (default 11).
#include "bench/uBench.h"
#include "model/shipping/TSaida.h"
#include "model/shipping/TdmSaida.h"

#include <QCoreApplication>
#include <QDate>
#include <QProcess>
#include <QTemporaryDir>

#include <cstdlib>

using namespace bench;

namespace {

qint64 Numero(TConexao& c, const QString& sql)
{
    return c.Consultar(TComandoSql::Posicional(sql, {})).Inteiro(0, 0);
}

// Holds what the sessions report together; a PorSegundo of -1 is how RodarSaidas tells main that a
// session failed or that no time was reported.
struct TResultado {
    double PorSegundo = -1;
    long long Despachados = 0, Deadlocks = 0, Ocupado = 0, Cancelados = 0;
};

// Starts pSessoes copies of vexa_sessao_saida from this program's own folder, all at once, then
// waits for them in the order they were started and adds up the "name value" lines each one
// prints.
TResultado RodarSaidas(const QString& pPasta, int pSessoes, int pVolumes, const QString& pSaidas,
                       const QStringList& pOrigens)
{
    const QString programa = QCoreApplication::applicationDirPath() + QStringLiteral("/vexa_sessao_saida");
    std::vector<std::unique_ptr<QProcess>> sessoes;
    for (int i = 0; i < pSessoes; ++i) {
        auto p = std::make_unique<QProcess>();
        // Each session gets the folder, its own number counting up from 91, how many volumes to
        // dispatch, the comma-joined order codes and then every origin as a separate argument.
        p->start(programa, QStringList{pPasta, QString::number(91 + i), QString::number(pVolumes), pSaidas} + pOrigens);
        sessoes.push_back(std::move(p));
    }
    TResultado r;
    double maior = 0;
    for (auto& p : sessoes) {
        // Waits up to one hour per session; a timeout or a nonzero exit code throws away every
        // count and returns the failure value.
        if (!p->waitForFinished(3600000) || p->exitCode() != 0) {
            std::fprintf(stderr, "sessão falhou: %s\n", p->readAllStandardError().constData());
            return TResultado{};
        }
        for (const QByteArray& linha : p->readAllStandardOutput().split('\n')) {
            const QList<QByteArray> partes = linha.trimmed().split(' ');
            // Skips any line that does not split into exactly two words, including the empty piece
            // after the last newline.
            if (partes.size() != 2)
                continue;
            const long long v = partes[1].toLongLong();
            // The sessions run at the same time, so the slowest one's time stands for the whole
            // run, while the counters are summed.
            if (partes[0] == "tempo_ms")
                maior = std::max(maior, static_cast<double>(v));
            else if (partes[0] == "despachados")
                r.Despachados += v;
            else if (partes[0] == "deadlocks")
                r.Deadlocks += v;
            else if (partes[0] == "ocupado")
                r.Ocupado += v;
            else if (partes[0] == "cancelados")
                r.Cancelados += v;
        }
    }
    // For example, if 8 sessions report 960 dispatched in total and the slowest reports tempo_ms
    // 4000, the rate is 1000 * 960 / 4000 = 240 volumes/s.
    r.PorSegundo = maior > 0 ? 1000.0 * static_cast<double>(r.Despachados) / maior : -1;
    return r;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    // A missing number or one below 3 still gives 3 searches, because atoi returns 0 for text that
    // is not a number.
    const int pesquisas = argc > 1 ? std::max(3, std::atoi(argv[1])) : 11;
    const TParametrosConexao parametros = ParametrosDoAmbiente();
    const std::unique_ptr<TConexao> principal = AbrirConexaoPrincipal(parametros);
    TConexao& conexao = *principal;
    TdmSaida dm;

    std::printf("Saídas: %lld pedidos, %lld volumes, %lld linhas de lote\n", Numero(conexao, "select count(*) from tbSaida"),
                Numero(conexao, "select count(*) from tbSaidaVolume"),
                Numero(conexao, "select count(*) from tbSaidaVolumeLote"));

    // ---- 1. dispatch ----
    const qint64 baseSaida = 990000000;
    const int baseLote = 990000100;
    // The rows this run creates use codes above these bases, so limpar can remove them by range;
    // history rows and reservations are matched by a cdRegistro above the largest volume that
    // existed before the run.
    const qint64 maiorVolume = Numero(conexao, "select coalesce(max(cdVolume), 0) from tbSaidaVolume");
    const qint64 cliente =
        Numero(conexao, "select min(cdCliente) from tbCliente where cdRota is not null");
    const qint64 produto = Numero(conexao, "select min(cdProduto) from tbProduto where cdEndereco is not null");
    const qint64 endereco = Numero(conexao, QStringLiteral("select cdEndereco from tbProduto where cdProduto = %1").arg(produto));
    // The reservation, history, integration and order rows are deleted first, then the movements
    // and the three stock tables, and tbLote last, since all of them carry its cdLote.
    const QString limpar = QStringLiteral(
        "delete from tbHistorico where cdFuncao = 30 and cdRegistro > %3;"
        "delete from tbEstoqueReserva where cdReservaMotivo = 1 and cdRegistro > %3;"
        "delete from tbIntegracaoSaidaERP where cdSaida > %1;"
        "delete from tbSaida where cdSaida > %1;"
        "delete from tbMovimentacao where cdLote >= %2;"
        "delete from tbEstoqueEspera where cdLote >= %2; delete from tbEstoqueCrossDocking where cdLote >= %2;"
        "delete from tbEstoqueProducao where cdLote >= %2; delete from tbEstoqueExpedicao where cdLote >= %2;"
        "delete from tbLote where cdLote >= %2")
                               .arg(baseSaida)
                               .arg(baseLote)
                               .arg(maiorVolume);
    // Runs each statement on its own; it is called before setup to remove what an interrupted
    // earlier run left, and again after the run or after a failure.
    const auto limparTudo = [&] {
        for (const QString& s : limpar.split(QLatin1Char(';')))
            Executar(conexao, s);
    };
    limparTudo();
    QStringList saidas, origens;
    // Eight orders with codes baseSaida+1 to baseSaida+8, all for the first client that has a
    // route.
    for (int s = 1; s <= 8; ++s) {
        Executar(conexao, QStringLiteral("insert into tbSaida (cdSaida, dtSaida, nrDocumento, cdSaidaTipo, cdSaidaStatus, "
                                         "cdCliente) values (%1, current_date, 'BENCH', 1, 1, %2)")
                              .arg(baseSaida + s)
                              .arg(cliente));
        saidas << QString::number(baseSaida + s);
    }
    // Three batches of one product, each with 100000000 units in waiting, cross-docking and
    // production at the product's address, give nine origins named E:, C: and P:address:batch.
    for (int b = 1; b <= 3; ++b) {
        const int lote = baseLote + b;
        Executar(conexao, QStringLiteral("insert into tbLote (cdLote, cdProduto, nmLote) values (%1, %2, 'BENCH-%3')")
                              .arg(lote)
                              .arg(produto)
                              .arg(b));
        // These inserts have no column list, so they depend on the column order of the tables.
        Executar(conexao, QStringLiteral("insert into tbEstoqueEspera values (%1, 100000000, localtimestamp)").arg(lote));
        Executar(conexao, QStringLiteral("insert into tbEstoqueCrossDocking values (%1, 100000000)").arg(lote));
        Executar(conexao, QStringLiteral("insert into tbEstoqueProducao values (%1, %2, 100000000, localtimestamp)")
                              .arg(endereco)
                              .arg(lote));
        origens << QStringLiteral("E:%1").arg(lote) << QStringLiteral("C:%1").arg(lote)
                << QStringLiteral("P:%1:%2").arg(endereco).arg(lote);
    }
    // Each session gets this folder as its first argument; it holds the file that EscreverUdl
    // writes from the same connection parameters.
    QTemporaryDir pasta;
    EscreverUdl(pasta.path(), parametros);
    std::printf("Volumes expedidos por segundo (TSaidaVolume::RegistrarEmExpedicao; 1 a 3 linhas por volume, "
                "%lld origens: 3 lotes x 3 áreas; metade cancelada depois):\n",
                static_cast<long long>(origens.size()));
    for (const int sessoes : {1, 8}) {
        // One session dispatches 400 volumes; each of 8 sessions dispatches 120, which is 960 in
        // all.
        const TResultado r = RodarSaidas(pasta.path(), sessoes, sessoes == 1 ? 400 : 120, saidas.join(','), origens);
        if (r.PorSegundo < 0) {
            limparTudo();
            return 1;
        }
        // The deadlock share is retried deadlocks over dispatched volumes, shown as 0 when nothing
        // was dispatched.
        std::printf("  %d sessão(ões): %8.1f volumes/s   %lld expedidos, %lld cancelados, deadlocks repetidos %lld "
                    "(%.2f%%), desistências %lld\n",
                    sessoes, r.PorSegundo, r.Despachados, r.Cancelados, r.Deadlocks,
                    r.Despachados ? 100.0 * static_cast<double>(r.Deadlocks) / static_cast<double>(r.Despachados) : 0.0,
                    r.Ocupado);
        Figura(QStringLiteral("Volumes expedidos por segundo, %1 sessão(ões)").arg(sessoes), r.PorSegundo, "volumes/s");
    }
    limparTudo();

    // ---- 2. the order search ----
    const QDate ultima =
        conexao.Consultar(TComandoSql::Posicional(QStringLiteral("select max(dtSaida) from tbSaida"), {})).DataHora(0, 0).date();
    // Searches the whole calendar month that holds the latest order date, from its first day to
    // the day before the next month starts.
    const QDate inicio(ultima.year(), ultima.month(), 1);
    const QDate fim = inicio.addMonths(1).addDays(-1);
    std::vector<double> tempos;
    int linhas = 0;
    for (int i = 0; i < pesquisas; ++i) {
        const auto t = Relogio::now();
        // Only the two dates are given; every other filter is an empty string.
        linhas = TSaida::Pesquisar("", inicio.toString("dd/MM/yyyy"), fim.toString("dd/MM/yyyy"), "", "", "", "", "", "",
                                   "", "", "")
                     .RecordCount();
        tempos.push_back(Ms(t));
    }
    std::printf("Pesquisa de saídas de %s a %s (%d linhas), %d vezes (meta: mediana <= 1000 ms):\n",
                qPrintable(inicio.toString("dd/MM/yyyy")), qPrintable(fim.toString("dd/MM/yyyy")), linhas, pesquisas);
    Imprimir("TSaida::Pesquisar", tempos);
    Figura(QStringLiteral("TSaida::Pesquisar, um mês (mediana)"), Mediana(tempos), "ms", NoMaximo(1000));
    return 0;
}
