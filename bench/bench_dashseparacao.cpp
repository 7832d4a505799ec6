// One refresh of the picking dashboard split into its parts, on the database of the PG*
// environment variables (scripts/bench: the large demo warehouse): the indicator query
// (server and packet), the chart dataset, the page text, and the drawing in the embedded
// browser until the page says its charts are drawn. The three charts rotate as on the wall.
// Prints the median and the worst of each part, and the memory of the program and of the
// browser's processes after 10 and after all refreshes (default 1000; first argument).
// Then the same with the window itself (TFrmDashSeparacao driven by its timer's handler).
// Goal: a whole refresh in 250 ms or less, the program's own part (packet, dataset, page) within
// 10% of it, and memory flat between 10 and 1000 refreshes.
#include "dashboards/TFrmDashSeparacao.h"
#include "dashboards/TWebCharts.h"
#include "dashboards/uDataSetGrafico.h"
#include "foundation/data/TClientDataSet.h"
#include "foundation/data/TConexao.h"
#include "foundation/data/TConexoes.h"
#include "foundation/text/uFuncoes.h"
#include "model/shipping/TSaidaVolume.h"
#include "model/shipping/TdmSaidaVolume.h"
#include "shell/TSessao.h"
#include "bench/uBench.h"
#include "uBenchPagina.h"

#include <QApplication>
#include <QDate>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QMultiHash>
#include <QTemporaryDir>
#include <QTimer>
#include <QWebEnginePage>
#include <QWebEngineView>

#include <algorithm>
#include <chrono>
#include <memory>
#include <cstdio>
#include <vector>

#include <unistd.h>

namespace {

using Relogio = std::chrono::steady_clock;

double Ms(Relogio::time_point desde)
{
    return std::chrono::duration<double, std::milli>(Relogio::now() - desde).count();
}

// The browser's helper processes: every descendant of this program (the renderers are
// children of the browser's zygote, itself a child of this program).
long RssFilhosKb()
{
    QMultiHash<QString, QString> filhos;
    for (const QString& pid : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs)) {
        QFile f(QStringLiteral("/proc/%1/stat").arg(pid));
        if (!f.open(QIODevice::ReadOnly))
            continue;
        const QByteArray stat = f.readAll();
        const QList<QByteArray> campos = stat.mid(stat.lastIndexOf(')') + 2).split(' ');
        if (campos.size() > 1)
            filhos.insert(QString::fromLatin1(campos[1]), pid);
    }
    long total = 0;
    QStringList pendentes = filhos.values(QString::number(getpid()));
    while (!pendentes.isEmpty()) {
        const QString pid = pendentes.takeFirst();
        total += bench::MemoriaResidenteKb(pid);
        pendentes += filhos.values(pid);
    }
    return total;
}

struct TMedidas {
    std::vector<double> Consulta, Dataset, Pagina, Desenho, Total;
};

void Imprimir(const char* nome, std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    std::printf("  %-22s mediana %8.2f ms   pior %8.2f ms\n", nome, v[v.size() / 2], v.back());
}

} // namespace

int main(int argc, char** argv)
{
    if (geteuid() == 0)
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    const int refreshes = argc > 1 ? std::max(10, std::atoi(argv[1])) : 1000;

    QTemporaryDir pasta; // the indicator writes its statement into the working folder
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
    TdmSaidaVolume dm;

    QWebEngineView navegador;
    navegador.resize(1600, 900);
    navegador.show();
    TWebCharts webCharts;
    TClientDataSet cdsSeparacao, cdsDemanda, cdsConferido;
    const QString hoje = QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"));

    TMedidas m;
    long rss10 = 0, filhos10 = 0;
    int pontos = 0;
    for (int i = 0; i < refreshes; ++i) {
        const int tipo = i % 3; // users as bars, users as horizontal bars, routes
        const auto t0 = Relogio::now();
        const DataPacket dados = tipo < 2 ? TSaidaVolume::IndicadorSeparacao(hoje, hoje, 0, {})
                                          : TSaidaVolume::IndicadorRota(hoje);
        m.Consulta.push_back(Ms(t0));

        auto t = Relogio::now();
        TGrafico grafico;
        grafico.Name = QStringLiteral("DashBoard");
        if (tipo < 2) {
            RecriarDataSetGrafico(cdsSeparacao);
            const int nome = dados.IndiceCampo(QStringLiteral("NmUsuario"));
            const int qtd = dados.IndiceCampo(QStringLiteral("QtAtendida"));
            for (int r = 0; r < dados.RecordCount(); ++r)
                AdicionarPontoGrafico(cdsSeparacao, dados.Texto(r, nome).left(15), dados.Texto(r, qtd),
                                      VariarCor(QColor(0, 0, 128)));
            grafico.ChartType = tipo == 0 ? TTypeChart::bar : TTypeChart::horizontalBar;
            grafico.Series.append({QStringLiteral("Unidades(Sku) Separadas"), cdsSeparacao.Data()});
        } else {
            RecriarDataSetGrafico(cdsDemanda, 50);
            RecriarDataSetGrafico(cdsConferido, 50);
            for (int r = 0; r < dados.RecordCount(); ++r) {
                const QString rota = dados.Texto(r, 1).left(20);
                AdicionarPontoGrafico(cdsDemanda, rota, dados.Texto(r, 2), QStringLiteral("0, 128, 0"));
                AdicionarPontoGrafico(cdsConferido, rota, dados.Texto(r, 3), VariarCor(QColor(0, 0, 128)));
            }
            grafico.Series.append({QStringLiteral("Demanda"), cdsDemanda.Data()});
            grafico.Series.append({QStringLiteral("Conferido"), cdsConferido.Data()});
        }
        pontos = std::max(pontos, dados.RecordCount());
        m.Dataset.push_back(Ms(t));

        t = Relogio::now();
        webCharts.NewProject().Charts(grafico);
        const QString html = webCharts.HTML();
        m.Pagina.push_back(Ms(t));

        t = Relogio::now();
        webCharts.WebBrowser(&navegador).Generated();
        if (!Desenhado(&navegador))
            return bench::NaoRodou(QStringLiteral("a página %1 não foi desenhada").arg(i));
        m.Desenho.push_back(Ms(t));
        m.Total.push_back(Ms(t0));

        if (i == 9) {
            rss10 = bench::MemoriaResidenteKb();
            filhos10 = RssFilhosKb();
        }
    }

    std::printf("Painel de separação: %d atualizações, até %d pontos por gráfico, página de %lld kB\n", refreshes,
                pontos, static_cast<long long>(webCharts.HTML().toUtf8().size() / 1024));
    Imprimir("consulta + pacote", m.Consulta);
    Imprimir("datasets do gráfico", m.Dataset);
    Imprimir("texto da página", m.Pagina);
    Imprimir("desenho no navegador", m.Desenho);
    Imprimir("atualização inteira", m.Total);
    std::printf("  memória do programa: %ld kB após 10, %ld kB após %d\n", rss10, bench::MemoriaResidenteKb(),
                refreshes);
    std::printf("  memória do navegador (processos auxiliares): %ld kB após 10, %ld kB após %d\n", filhos10,
                RssFilhosKb(), refreshes);

    // The window itself, refreshed by its timer's handler: the whole refresh and its memory.
    TSessao sessao(nullptr);
    std::unique_ptr<TFrmDashSeparacao> janela(TfrmPadrao::Criar<TFrmDashSeparacao>(sessao));
    janela->resize(1600, 900);
    janela->show();
    Desenhado(janela->WebBrowser1); // the first page, built on opening
    std::vector<double> totalJanela;
    long rssJanela10 = 0, filhosJanela10 = 0;
    for (int i = 0; i < refreshes; ++i) {
        const auto t0 = Relogio::now();
        janela->Timer1Timer();
        if (!Desenhado(janela->WebBrowser1))
            return bench::NaoRodou(QStringLiteral("a janela não desenhou a página %1").arg(i));
        totalJanela.push_back(Ms(t0));
        if (i == 9) {
            rssJanela10 = bench::MemoriaResidenteKb();
            filhosJanela10 = RssFilhosKb();
        }
    }
    std::printf("Janela TFrmDashSeparacao (Timer1Timer até o gráfico desenhado):\n");
    Imprimir("atualização inteira", totalJanela);
    bench::Figura(QStringLiteral("TFrmDashSeparacao, atualização até o desenho (mediana)"), bench::Mediana(totalJanela),
                  "ms", bench::NoMaximo(250));
    std::printf("  memória do programa: %ld kB após 10, %ld kB após %d\n", rssJanela10, bench::MemoriaResidenteKb(),
                refreshes);
    std::printf("  memória do navegador (processos auxiliares): %ld kB após 10, %ld kB após %d\n", filhosJanela10,
                RssFilhosKb(), refreshes);
    return 0;
}
