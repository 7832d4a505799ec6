// Receiving dashboards and check-in report on the database of the PG* environment variables
// (scripts/bench: the large demo warehouse). Each window is opened as the menu opens it and
// timed until its page says its charts are drawn (queries, chart datasets, page, drawing); the
// check-in performance query of the last whole month and the dashboard queries are timed on
// their own. Prints the median and the worst of each (default 15 runs; first argument).
// Goals: each dashboard open in 1 s or less (median), the month's check-in report in 1 s or less.
#include "bench/uBench.h"
#include "dashboards/TFrmDashBoardEntrada.h"
#include "dashboards/TFrmEntradaAnaliseCheckin.h"
#include "dashboards/TWebCharts.h"
#include "foundation/core/EVexaErro.h"
#include "foundation/core/TCaixaMensagem.h"
#include "foundation/data/TConexao.h"
#include "foundation/data/TConexoes.h"
#include "foundation/entity/TPadrao.h"
#include "foundation/text/TRelogio.h"
#include "foundation/text/uDataHora.h"
#include "model/receiving/TEntrada.h"
#include "model/receiving/TdmEntrada.h"
#include "model/shipping/TSaida.h"
#include "model/shipping/TdmSaida.h"
#include "reports/TfrmRelatorioEficienciaEntradaDiario.h"
#include "reports/TfrmRelatorioEficienciaEntradaMensal.h"
#include "shell/TSessao.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QEventLoop>
#include <QTemporaryDir>
#include <QTimer>
#include <QWebEnginePage>
#include <QWebEngineView>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <limits>
#include <memory>
#include <vector>

#include <unistd.h>

namespace {

using Relogio = std::chrono::steady_clock;

double Ms(Relogio::time_point desde)
{
    return std::chrono::duration<double, std::milli>(Relogio::now() - desde).count();
}

// Waits until the browser has the page it was given last with every chart drawn.
bool PaginaDesenhada(QWebEngineView* navegador) { return TWebCharts::UltimaPaginaDesenhada(navegador, 60000); }

void Imprimir(const char* nome, std::vector<double> v)
{
    if (v.empty())
        return;
    std::sort(v.begin(), v.end());
    std::printf("  %-52s mediana %8.1f ms   pior %8.1f ms\n", nome, v[v.size() / 2], v.back());
}

// Printed, and given to the closing table as its median (a measure that failed: not measured).
void Figura(const char* nome, const std::vector<double>& v, const bench::TMeta& meta = {})
{
    Imprimir(nome, v);
    bench::Figura(QString::fromUtf8(nome).trimmed() + QStringLiteral(" (mediana)"),
                  v.empty() ? std::numeric_limits<double>::quiet_NaN() : bench::Mediana(v), "ms", meta);
}

// A run that fails is reported and leaves the measure empty.
std::vector<double> Medir(int vezes, const std::function<void()>& f)
{
    std::vector<double> t;
    try {
        for (int i = 0; i < vezes; ++i) {
            const auto t0 = Relogio::now();
            f();
            t.push_back(Ms(t0));
        }
    } catch (const std::exception& e) {
        std::printf("  falhou: %s\n", qPrintable(TPadrao::MensagemDe(e)));
        return {};
    }
    return t;
}

// What a window showed in an error box (the windows report their load failures there).
QString FalhaDaJanela;

// Opens the window as the menu does (creation runs its first load), draws it and waits for
// its page; the search of the report windows (F5) is part of the time. Prints the median of
// the whole and of its two parts: the window (queries, chart datasets, the page handed to the
// browser) and the browser (loading the page and drawing the charts).
template <class T>
void AbrirJanela(const char* nome, int vezes, TSessao& sessao, const std::function<void(T*)>& pesquisar = {})
{
    std::vector<double> janela, navegador;
    const std::vector<double> total = Medir(vezes, [&] {
        FalhaDaJanela.clear();
        const auto t0 = Relogio::now();
        std::unique_ptr<T> j(TfrmPadrao::Criar<T>(sessao));
        j->resize(1600, 900);
        j->show();
        if (pesquisar)
            pesquisar(j.get());
        if (!FalhaDaJanela.isEmpty())
            throw EVexaErro(FalhaDaJanela);
        janela.push_back(Ms(t0));
        const auto t1 = Relogio::now();
        if (!PaginaDesenhada(j->WebBrowser1))
            throw EVexaErro(QStringLiteral("a página não foi desenhada"));
        navegador.push_back(Ms(t1));
    });
    Figura(nome, total, bench::NoMaximo(1000));
    if (!total.empty()) {
        Imprimir("    janela (consultas, dados dos gráficos, página)", janela);
        bench::Figura(QString::fromUtf8(nome) + QStringLiteral(": navegador, carregar e desenhar (mediana)"),
                      bench::Mediana(navegador), "ms");
    }
}

} // namespace

int main(int argc, char** argv)
{
    if (geteuid() == 0)
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    const int vezes = argc > 1 ? std::max(3, std::atoi(argv[1])) : 15;

    QTemporaryDir pasta; // the check-in report writes its statement into the working folder
    QDir::setCurrent(pasta.path());

    TParametrosConexao p;
    p.Host = qEnvironmentVariable("PGHOST", QStringLiteral("localhost"));
    p.Porta = qEnvironmentVariableIntValue("PGPORT") ? qEnvironmentVariableIntValue("PGPORT") : 5432;
    p.Banco = qEnvironmentVariable("PGDATABASE", QStringLiteral("vexawms_grande"));
    p.Usuario = qEnvironmentVariable("PGUSER");
    p.Senha = qEnvironmentVariable("PGPASSWORD");
    TConexao conexao(QStringLiteral("cntPrincipal"));
    conexao.Abrir(p);
    TConexoes::Registrar(QStringLiteral("cntPrincipal"), &conexao);
    TdmEntrada dm;
    TdmSaida dmS;

    const QDate hoje = TRelogio::Agora().date();
    const QDate inicioMes(hoje.year(), hoje.month(), 1);
    const QDateTime de = DataHoraParede(inicioMes.addMonths(-1));
    const QDateTime ate = DataHoraParede(inicioMes.addDays(-1));
    const QDateTime semData;

    // How busy the machine is: the figures below scale with it.
    QFile carga(QStringLiteral("/proc/loadavg"));
    if (carga.open(QIODevice::ReadOnly))
        std::printf("Carga da máquina (1, 5, 15 min): %s\n", carga.readAll().split(' ').mid(0, 3).join(' ').constData());
    std::printf("Consultas (servidor e pacote), mês de referência %s:\n", qPrintable(inicioMes.toString("MM/yyyy")));
    int operadores = 0, colunas = 0;
    Figura("DesempenhoCheckIn (mês anterior inteiro)", Medir(vezes, [&] {
                 const DataPacket r = TEntrada::DesempenhoCheckIn(de, ate);
                 operadores = r.RecordCount();
                 colunas = r.FieldCount();
             }), bench::NoMaximo(1000));
    std::printf("    (%d operadores, %d colunas)\n", operadores, colunas);
    Imprimir("DhsEntradaAnual", Medir(vezes, [&] { TEntrada::DhsEntradaAnual(0, semData, semData, {}, hoje.year(), hoje.month()); }));
    Imprimir("DhsEntradaMesSetor",
             Medir(vezes, [&] { TEntrada::DhsEntradaMesSetor(0, semData, semData, {}, hoje.year(), hoje.month()); }));
    Imprimir("DhsDevolucaoMesSetor",
             Medir(vezes, [&] { TEntrada::DhsDevolucaoMesSetor(0, semData, semData, {}, hoje.year(), hoje.month()); }));
    Imprimir("DhsSegregadoMesSetor",
             Medir(vezes, [&] { TEntrada::DhsSegregadoMesSetor(0, semData, semData, {}, hoje.year(), hoje.month()); }));
    const QDateTime mesDe = DataHoraParede(inicioMes);
    const QDateTime mesAte = DataHoraParede(QDate(hoje.year(), hoje.month(), hoje.daysInMonth()));
    Imprimir("DshEntrada01 (mês)", Medir(vezes, [&] { TEntrada::DshEntrada01(0, mesDe, mesAte); }));
    Imprimir("DhsEntrPorUsuario (mês)", Medir(vezes, [&] { TEntrada::DhsEntrPorUsuario(0, mesDe, mesAte); }));
    Imprimir("DhsEntrPorSetor (mês)", Medir(vezes, [&] { TEntrada::DhsEntrPorSetor(hoje.month(), hoje.year()); }));
    Figura("TSaida::DhsSaidaAnual", Medir(vezes, [&] { TSaida::DhsSaidaAnual(hoje.year(), hoje.month()); }));
    Imprimir("AcompanhamentoCheckIn (mês)", Medir(vezes, [&] { TEntrada::AcompanhamentoCheckIn(mesDe, mesAte); }));

    std::printf("Janelas (abrir até a página desenhada):\n");
    TCaixaMensagem::DefinirManipulador([](QMessageBox::Icon, const QString&, const QString& texto, QMessageBox::StandardButtons) {
        FalhaDaJanela = texto;
        return QMessageBox::Ok;
    });
    TSessao sessao(nullptr);
    AbrirJanela<TFrmEntradaAnaliseCheckin>("TFrmEntradaAnaliseCheckin", vezes, sessao);
    AbrirJanela<TFrmDashBoardEntrada>("TFrmDashBoardEntrada", vezes, sessao);
    AbrirJanela<TfrmRelatorioEficienciaEntradaDiario>("TfrmRelatorioEficienciaEntradaDiario + F5", vezes, sessao,
                                                      [](auto* j) { j->Pesquisar(); });
    AbrirJanela<TfrmRelatorioEficienciaEntradaMensal>("TfrmRelatorioEficienciaEntradaMensal + F5", vezes, sessao,
                                                      [](auto* j) { j->Pesquisar(); });
    return 0;
}
