// The stock on the large demo warehouse (scripts/bench: PG* environment variables, database
// vexawms_grande):
//  1. Stock dashboard: opening TFrmDashboardEstoque until its page says the charts are drawn
//     (the query, the chart datasets, the page and the drawing), and the query alone.
//     Goal: opening median 1 s or less.
//  2. Balance changes per second through the stock classes (bin/vexa_sessao_estoque,
//     "classes"), on one session and on 8 concurrent sessions moving the same few batches,
//     beside a plain SQL upsert per change (the same program, "sql") in the same run.
//     Goal: the classes within 2x of the plain upserts. The batches are the benchmark's own,
//     created for the run and removed afterwards.
// First argument: how many openings of the dashboard (default 15).
#include "dashboards/TFrmDashboardEstoque.h"
#include "foundation/data/TConexao.h"
#include "foundation/data/TConexoes.h"
#include "model/receiving/TEstoqueProducao.h"
#include "model/receiving/TdmEstoqueProducao.h"
#include "shell/TSessao.h"
#include "dashboards/TWebCharts.h"
#include "uBench.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>
#include <QWebEnginePage>
#include <QWebEngineView>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <vector>

#include <unistd.h>

namespace {

using namespace bench;

// Waits (up to 60 s) until the browser shows the page it was given last with its charts drawn.
bool Desenhado(QWebEngineView* navegador) { return TWebCharts::UltimaPaginaDesenhada(navegador, 60000); }

} // namespace

int main(int argc, char** argv)
{
    PrepararNavegador();
    QApplication app(argc, argv);
    const int aberturas = argc > 1 ? std::max(3, std::atoi(argv[1])) : 15;

    const TParametrosConexao parametros = ParametrosDoAmbiente();
    const std::unique_ptr<TConexao> principal = AbrirConexaoPrincipal(parametros);
    TConexao& conexao = *principal;
    TdmEstoqueProducao dm;

    // ---- 1. the dashboard ----
    const auto linhas = [&](const char* tabela) {
        return conexao.Consultar(TComandoSql::Posicional(QStringLiteral("select count(*) from %1").arg(tabela), {}))
            .Inteiro(0, 0);
    };
    std::printf("Estoque do banco: %lld endereços, %lld espera, %lld cross docking, %lld segregado, %lld expedição "
                "(linhas de saldo)\n",
                linhas("tbEstoqueProducao"), linhas("tbEstoqueEspera"), linhas("tbEstoqueCrossDocking"),
                linhas("tbEstoqueSegregado"), linhas("tbEstoqueExpedicao"));
    std::vector<double> consulta, criacao, abertura;
    int setores = 0;
    for (int i = 0; i < aberturas; ++i) {
        auto t = Relogio::now();
        setores = TEstoqueProducao::DhsEstoque().RecordCount();
        consulta.push_back(Ms(t));
    }
    TSessao sessao(nullptr);
    for (int i = 0; i < aberturas; ++i) {
        const auto t = Relogio::now();
        std::unique_ptr<TFrmDashboardEstoque> janela(TfrmPadrao::Criar<TFrmDashboardEstoque>(sessao));
        criacao.push_back(Ms(t)); // the query, the chart datasets and the page handed to the browser
        janela->resize(1600, 900);
        janela->show();
        if (!Desenhado(janela->WebBrowser1)) {
            std::fprintf(stderr, "o painel %d não foi desenhado\n", i);
            return 1;
        }
        abertura.push_back(Ms(t));
    }
    std::printf("Painel de estoque (%d linhas de tipo e setor), %d aberturas:\n", setores, aberturas);
    Imprimir("DhsEstoque (consulta + pacote)", consulta);
    Imprimir("criação (consulta, datasets, página)", criacao);
    Imprimir("abertura até o desenho", abertura);
    Figura(QStringLiteral("TFrmDashboardEstoque, abertura até o desenho (mediana)"), Mediana(abertura), "ms", NoMaximo(1000));

    // ---- 2. balance changes ----
    QTemporaryDir pasta;
    EscreverUdl(pasta.path(), parametros);
    // the benchmark's own batches (of product 1), addresses of the demo
    const int base = 990000000;
    const QString limpar = QStringLiteral(
        "delete from tbEstoqueEspera where cdLote >= %1; delete from tbEstoqueCrossDocking where cdLote >= %1;"
        "delete from tbEstoqueSegregado where cdLote >= %1; delete from tbEstoqueProducao where cdLote >= %1;"
        "delete from tbEstoqueExpedicao where cdLote >= %1; delete from tbLote where cdLote >= %1")
                               .arg(base);
    for (const QString& s : limpar.split(QLatin1Char(';')))
        Executar(conexao, s);
    QStringList chaves;
    for (int b = 1; b <= 3; ++b) {
        const int lote = base + b;
        Executar(conexao, QStringLiteral("insert into tbLote (cdLote, cdProduto, nmLote) values (%1, 1, 'BENCH-%2')")
                              .arg(lote)
                              .arg(b));
        Executar(conexao, QStringLiteral("insert into tbEstoqueEspera values (%1, 100000000, localtimestamp)").arg(lote));
        Executar(conexao, QStringLiteral("insert into tbEstoqueCrossDocking values (%1, 100000000)").arg(lote));
        Executar(conexao, QStringLiteral("insert into tbEstoqueSegregado values (1, %1, 100000000)").arg(lote));
        Executar(conexao, QStringLiteral("insert into tbEstoqueProducao values (%1, %2, 100000000, localtimestamp)")
                              .arg(100000 + b)
                              .arg(lote));
        Executar(conexao, QStringLiteral("insert into tbEstoqueExpedicao values (%1, 100000000)").arg(lote));
        chaves << QStringLiteral("E:%1").arg(lote) << QStringLiteral("C:%1").arg(lote)
               << QStringLiteral("S:%1:1").arg(lote) << QStringLiteral("P:%1:%2").arg(100000 + b).arg(lote)
               << QStringLiteral("X:%1").arg(lote);
    }
    std::printf("Mudanças de saldo (%lld chaves: 3 lotes x 5 áreas), mudanças por segundo:\n",
                static_cast<long long>(chaves.size()));
    for (const int sessoes : {1, 8}) {
        const int cada = sessoes == 1 ? 4000 : 1500;
        const double simples = RodarSessoes(pasta.path(), QStringLiteral("sql"), sessoes, cada, chaves).PorSegundo;
        const double classes = RodarSessoes(pasta.path(), QStringLiteral("classes"), sessoes, cada, chaves).PorSegundo;
        std::printf("  %d sessão(ões): classes %8.0f/s   upsert simples %8.0f/s   razão %.2f\n", sessoes, classes,
                    simples, simples / classes);
        Figura(QStringLiteral("Mudanças de saldo pelas classes, %1 sessão(ões)").arg(sessoes), classes, "/s");
        Figura(QStringLiteral("Mudanças de saldo: upsert simples / classes, %1 sessão(ões)").arg(sessoes), simples / classes, "x");
    }
    for (const QString& s : limpar.split(QLatin1Char(';')))
        Executar(conexao, s);
    return 0;
}
