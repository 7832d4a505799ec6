// The three production screens on the database of the PG* environment variables
// (scripts/bench: the large demo warehouse), with today's and this month's data:
//   1. their queries alone, as the business classes run them;
//   2. one refresh of each window: the production indicator's and the production wall
//      panel's timed refresh (queries and fill), the receiving wall panel's search (queries,
//      fill and chart page drawn by the embedded browser);
//   3. only when asked (scripts/bench --imersao, which sets VEXA_BENCH_IMERSAO, or a first
//      argument): the program's resident memory after 50 and after all timed refreshes of the
//      production wall panel (default 1440, a day at one a minute, about 40 minutes; first
//      argument; a second argument "memoria" measures only this).
// Prints the median and the worst of each; goal: every refresh's median 250 ms or less and the
// memory after all refreshes within 10% of its value after 50. "Today" is the last day with
// orders when the warehouse was generated on an earlier day.
#include "bench/uBench.h"
#include "dashboards/TFrmIndicadorProducao.h"
#include "dashboards/TFrmPainelEntrada.h"
#include "dashboards/TFrmPainelProducao.h"
#include "foundation/config/TAmbiente.h"
#include "foundation/data/TDataModules.h"
#include "foundation/text/TRelogio.h"
#include "foundation/data/TdmPrincipal.h"
#include "foundation/text/uDataHora.h"
#include "model/receiving/TEntrada.h"
#include "model/shipping/TSaida.h"
#include "shell/TSessao.h"
#include "uBenchPagina.h"

#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>
#include <QWebEnginePage>
#include <QWebEngineView>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <functional>
#include <memory>
#include <vector>

#include <unistd.h>

namespace {

using Relogio = std::chrono::steady_clock;

double Ms(Relogio::time_point desde) { return std::chrono::duration<double, std::milli>(Relogio::now() - desde).count(); }

struct TMedida {
    const char* Nome;
    std::vector<double> Tempos;
    double Mediana() const
    {
        std::vector<double> v = Tempos;
        std::sort(v.begin(), v.end());
        return v.empty() ? 0 : v[v.size() / 2];
    }
    double Pior() const { return Tempos.empty() ? 0 : *std::max_element(Tempos.begin(), Tempos.end()); }
};

void Imprimir(const TMedida& m)
{
    std::printf("  %-44s mediana %8.1f ms   pior %8.1f ms\n", m.Nome, m.Mediana(), m.Pior());
}

TMedida Medir(const char* nome, int vezes, const std::function<void()>& f)
{
    TMedida m{nome, {}};
    for (int i = 0; i < vezes; ++i) {
        const auto t = Relogio::now();
        f();
        m.Tempos.push_back(Ms(t));
    }
    Imprimir(m);
    return m;
}

// The connection file of the program, from the PG* variables.
bool EscreverUdl(const QString& pasta)
{
    const QString texto =
        QStringLiteral("[oledb]\r\n; Everything after this line is an OLE DB initstring\r\n"
                       "Provider=PostgreSQL.1;Password=%1;Persist Security Info=True;User ID=%2;Initial Catalog=%3;"
                       "Data Source=%4,%5\r\n")
            .arg(qEnvironmentVariable("PGPASSWORD"), qEnvironmentVariable("PGUSER"),
                 qEnvironmentVariable("PGDATABASE", QStringLiteral("vexawms_grande")),
                 qEnvironmentVariable("PGHOST", QStringLiteral("localhost")),
                 qEnvironmentVariable("PGPORT", QStringLiteral("5432")));
    QFile f(pasta + QStringLiteral("/cntPrincipal.udl"));
    return f.open(QIODevice::WriteOnly) && f.write(texto.toUtf8()) > 0;
}

} // namespace

int main(int argc, char** argv)
{
    std::setvbuf(stdout, nullptr, _IOLBF, 0); // each line as it is measured
    if (geteuid() == 0)
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    const bool imersao = argc > 1 || qEnvironmentVariableIsSet("VEXA_BENCH_IMERSAO");
    const int refreshes = argc > 1 ? std::max(60, std::atoi(argv[1])) : 1440;
    const bool soMemoria = argc > 2 && std::strcmp(argv[2], "memoria") == 0;
    constexpr int vezes = 15;

    QTemporaryDir pasta;
    QDir::setCurrent(pasta.path());
    TAmbiente::DefinirPastaExecutavel(pasta.path());
    if (!EscreverUdl(pasta.path()))
        return bench::NaoRodou(QStringLiteral("arquivo de conexão não gravado"));
    TRelogio::DefinirAjuste([](const QDateTime&) { return true; }); // the machine's clock is left alone
    TDataModules::CriarTodos();

    // Today's production; on a warehouse generated on an earlier day (today has no order yet)
    // the last day with orders, at this time of day, for the queries and the windows alike.
    QDateTime agora = QDateTime::currentDateTime();
    const QDate ultimoDia = dmPrincipal->ExecuteScalar(QStringLiteral("select max(dtSaida) from tbSaida"), QVariant())
                                .toDateTime()
                                .date();
    if (ultimoDia.isValid() && ultimoDia < agora.date()) {
        agora = DataHoraParede(ultimoDia, agora.time());
        TRelogio::DefinirFonte([ultimoDia] { return DataHoraParede(ultimoDia, QTime::currentTime()); });
    }
    const QDate hoje = agora.date();
    std::printf("Produção em %s (%s)\n", qPrintable(hoje.toString(QStringLiteral("dd/MM/yyyy"))),
                qPrintable(qEnvironmentVariable("PGDATABASE", QStringLiteral("vexawms_grande"))));
    // How busy the machine is: the figures below scale with it.
    QFile carga(QStringLiteral("/proc/loadavg"));
    if (carga.open(QIODevice::ReadOnly))
        std::printf("Carga da máquina (1, 5, 15 min): %s\n", carga.readAll().split(' ').mid(0, 3).join(' ').constData());
    Medir("referência: servidor contando 2 milhões de linhas", 5, [] {
        dmPrincipal->ExecuteScalar(QStringLiteral("select count(*) from generate_series(1, 2000000)"), 0);
    });

    TSessao sessao(nullptr);
    TMedida tIndicador{"", {}}, tProducao{"", {}}, tEntrada{"", {}};
    std::unique_ptr<TFrmPainelProducao> producao(TfrmPadrao::Criar<TFrmPainelProducao>(sessao));
    producao->resize(1920, 1080);
    if (!soMemoria) {
        std::printf("Consultas:\n");
        Medir("indicador: RelatorioProducao", vezes, [&] { TEntrada::RelatorioProducao(agora); });
        Medir("indicador: RelatorioProducaoExcl", vezes, [&] { TEntrada::RelatorioProducaoExcl(agora); });
        Medir("indicador: RelatorioProducaoVolume", vezes, [&] { TEntrada::RelatorioProducaoVolume(agora); });
        Medir("indicador: RelatorioProducaoTempo", vezes, [&] { TEntrada::RelatorioProducaoTempo(agora); });
        Medir("painel de produção: ProducaoDiaria", vezes, [&] { TSaida::ProducaoDiaria(hoje.month(), hoje.year()); });
        Medir("painel de produção: ProdDiaItem", vezes, [&] { TSaida::ProdDiaItem(hoje.month(), hoje.year()); });
        Medir("painel de produção: ProducaoDiariaExcl", vezes,
              [&] { TSaida::ProducaoDiariaExcl(hoje.month(), hoje.year()); });
        Medir("painel de recebimento: diário (relatório)", vezes,
              [&] { TEntrada::RelatorioEficienciaDiario(hoje.month(), hoje.year(), -1); });
        Medir("painel de recebimento: diário (gráfico)", vezes,
              [&] { TEntrada::RelatorioEficienciaDiario(hoje.month(), hoje.year(), 1); });
        Medir("painel de recebimento: mensal (gráfico)", vezes, [&] { TEntrada::RelatorioEficienciaMensal(hoje.year(), 2); });

        std::printf("Atualização de cada tela (consultas e preenchimento):\n");
        std::unique_ptr<TFrmIndicadorProducao> indicador(TfrmPadrao::Criar<TFrmIndicadorProducao>(sessao));
        indicador->resize(1920, 1080);
        tIndicador = Medir("TFrmIndicadorProducao (timer)", vezes, [&] { indicador->AtualizarPorTempo(); });
        if (indicador->Desatualizado())
            return bench::NaoRodou(QStringLiteral("o indicador de produção não atualizou"));
        indicador.reset();

        tProducao = Medir("TFrmPainelProducao (timer)", vezes, [&] { producao->AtualizarPorTempo(); });

        std::unique_ptr<TFrmPainelEntrada> entrada(TfrmPadrao::Criar<TFrmPainelEntrada>(sessao));
        entrada->setGeometry(0, 0, 1920, 1080);
        entrada->show();
        Desenhado(entrada->WebBrowser1); // the page of the opening
        bool desenhou = true;
        tEntrada = Medir("TFrmPainelEntrada (pesquisa e página)", vezes, [&] {
            entrada->Pesquisar();
            desenhou = desenhou && Desenhado(entrada->WebBrowser1);
        });
        if (!desenhou)
            return bench::NaoRodou(QStringLiteral("o painel de recebimento não desenhou a página"));
        entrada.reset();
        bench::Figura(QStringLiteral("TFrmIndicadorProducao, atualização (mediana)"), tIndicador.Mediana(), "ms",
                      bench::NoMaximo(250));
        bench::Figura(QStringLiteral("TFrmPainelProducao, atualização (mediana)"), tProducao.Mediana(), "ms",
                      bench::NoMaximo(250));
        bench::Figura(QStringLiteral("TFrmPainelEntrada, pesquisa e página (mediana)"), tEntrada.Mediana(), "ms",
                      bench::NoMaximo(250));
    }
    if (!imersao) {
        producao.reset();
        TDataModules::DestruirTodos();
        return 0;
    }

    std::printf("Memória: %d atualizações do painel de produção, uma após a outra\n", refreshes);
    long rss50 = 0;
    for (int i = 1; i <= refreshes; ++i) {
        producao->AtualizarPorTempo();
        QCoreApplication::processEvents();
        if (i == 50)
            rss50 = bench::MemoriaResidenteKb();
        if (i % 100 == 0)
            std::printf("  %5d: %ld kB\n", i, bench::MemoriaResidenteKb());
    }
    const long rssFim = bench::MemoriaResidenteKb();
    const double variacao = rss50 ? (static_cast<double>(rssFim) - rss50) * 100.0 / rss50 : 0;
    std::printf("  memória residente: %ld kB após 50, %ld kB após %d (%+.1f%%)\n", rss50, rssFim, refreshes, variacao);
    bench::Figura(QStringLiteral("TFrmPainelProducao, memória após %1 atualizações (sobre a das 50 primeiras)").arg(refreshes),
                  variacao, "%", bench::NoMaximo(10));
    producao.reset();
    TDataModules::DestruirTodos();
    return 0;
}
