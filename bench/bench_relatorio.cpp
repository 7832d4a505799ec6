// The picking indicator's print with 10,000 rows, on the database of the PG* environment
// variables (scripts/bench: the large demo warehouse). The rows are the indicator's own
// (TSaidaVolume::IndicadorSeparacao over the whole demo period), repeated in order until
// there are 10,000 when the warehouse has fewer picker-days.
//
// Measures, five times each (median and worst):
//   - layout: the form's rows to prepared pages (computed columns included);
//   - layout + PDF: the same and the PDF written (to memory);
//   - first preview page: from the rows copied into the form to the preview's first page
//     drawn on screen (print action, layout, window, first paint);
// and prints pages per second (layout + PDF) and the peak resident memory of the process.
// Goals: layout + PDF median 2 s or less; first preview page 0.5 s or less.
#include "bench/uBench.h"
#include "foundation/data/TClientDataSet.h"
#include "foundation/data/TConexao.h"
#include "foundation/data/TConexoes.h"
#include "foundation/entity/TdmParametro.h"
#include "model/shipping/TSaidaVolume.h"
#include "model/shipping/TdmSaidaVolume.h"
#include "reports/TExportacaoPdf.h"
#include "reports/TFrmQrpIndicadorSeparacao.h"
#include "reports/TFrmVisualizarRelatorio.h"
#include "reports/TVisaoRelatorio.h"
#include "shell/TExecucaoModal.h"
#include "shell/TSessao.h"

#include <QApplication>
#include <QBuffer>
#include <QDir>
#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <vector>

#include <sys/resource.h>
#include <time.h>

namespace {

using Relogio = std::chrono::steady_clock;

double Ms(Relogio::time_point desde) { return std::chrono::duration<double, std::milli>(Relogio::now() - desde).count(); }

void Mostrar(const char* nome, std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    std::printf("%-34s mediana %8.1f ms   pior %8.1f ms\n", nome, v[v.size() / 2], v.back());
}

// Processor time of the process (every thread), in ms: under a loaded machine the wall time
// of the same work grows, this does not.
double CpuMs()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return t.tv_sec * 1000.0 + t.tv_nsec / 1e6;
}

long PicoKb()
{
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_maxrss;
}

DataPacket DezMil(const DataPacket& base, int linhas)
{
    DataPacket::Construtor b(base.Campos());
    b.Reservar(linhas);
    for (int l = 0; l < linhas; ++l)
        for (int c = 0; c < base.FieldCount(); ++c)
            b.Adicionar(c, base.Valor(l % base.RecordCount(), c));
    return b.Concluir();
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const int linhas = argc > 1 ? std::max(100, std::atoi(argv[1])) : 10000;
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
    TdmParametro dmParam;

    const auto t0 = Relogio::now();
    const DataPacket lidas = TSaidaVolume::IndicadorSeparacao(QStringLiteral("01/01/2000"), QStringLiteral("31/12/2099"), 0, {});
    std::printf("consulta: %d linhas em %.0f ms\n", lidas.RecordCount(), Ms(t0));
    if (lidas.IsEmpty())
        return bench::NaoRodou(QStringLiteral("o banco não tem separação: nada a medir"));
    const DataPacket dados = DezMil(lidas, linhas);
    const long picoAntes = PicoKb();

    TSessao sessao(nullptr);
    sessao.DefinirUsuario(std::make_shared<TUsuarioSessao>(1, QStringLiteral("Bench"), 1, QStringLiteral("Ativo"), 1,
                                                           QStringLiteral("Supervisores"), DataPacket()));
    std::vector<double> layout, layoutPdf, layoutPdfCpu, primeira;
    int paginas = 0;
    qint64 bytesPdf = 0;
    for (int i = 0; i < 5; ++i) {
        std::unique_ptr<TFrmQrpIndicadorSeparacao> f(TfrmPadrao::Criar<TFrmQrpIndicadorSeparacao>(sessao));
        f->CdsRelatorio->Data(dados);
        auto t = Relogio::now();
        const TRelatorioPreparado r = f->frxReport1.Preparar();
        layout.push_back(Ms(t));
        paginas = r.PaginaCount();

        t = Relogio::now();
        const double cpu = CpuMs();
        const TRelatorioPreparado r2 = f->frxReport1.Preparar();
        QBuffer pdf;
        pdf.open(QIODevice::WriteOnly);
        TExportacaoPdf::Gravar(r2, pdf);
        layoutPdf.push_back(Ms(t));
        layoutPdfCpu.push_back(CpuMs() - cpu);
        bytesPdf = pdf.size();

        // the print action as the indicator runs it, up to the first page on screen
        double ms = 0;
        Relogio::time_point inicio;
        TExecucaoModal::DefinirManipulador([&](QWidget& janela) {
            auto& previa = static_cast<TFrmVisualizarRelatorio&>(janela);
            previa.resize(1280, 900);
            previa.show();
            previa.Visao->viewport()->repaint();
            ms = Ms(inicio);
            return 2;
        });
        std::unique_ptr<TFrmQrpIndicadorSeparacao> g(TfrmPadrao::Criar<TFrmQrpIndicadorSeparacao>(sessao));
        inicio = Relogio::now();
        g->CdsRelatorio->Data(dados);
        g->Button1Click();
        primeira.push_back(ms);
        TExecucaoModal::DefinirManipulador({});
    }
    std::printf("%d linhas, %d páginas, PDF de %.1f MB\n", linhas, paginas, bytesPdf / 1048576.0);
    Mostrar("layout", layout);
    Mostrar("layout + PDF", layoutPdf);
    Mostrar("layout + PDF (processador)", layoutPdfCpu);
    Mostrar("primeira página na visualização", primeira);
    std::vector<double> ordenado = layoutPdf;
    std::sort(ordenado.begin(), ordenado.end());
    std::printf("páginas por segundo (layout + PDF): %.0f\n", paginas / (ordenado[ordenado.size() / 2] / 1000.0));
    std::printf("memória: pico do processo %.0f MB (%.0f MB antes do relatório)\n", PicoKb() / 1024.0, picoAntes / 1024.0);
    bench::Figura(QStringLiteral("Formulário impresso, %1 linhas: layout").arg(linhas), bench::Mediana(layout), "ms");
    bench::Figura(QStringLiteral("Formulário impresso, %1 linhas: layout + PDF").arg(linhas), bench::Mediana(layoutPdf),
                  "ms", bench::NoMaximo(2000));
    bench::Figura(QStringLiteral("Formulário impresso, %1 linhas: layout + PDF (processador)").arg(linhas),
                  bench::Mediana(layoutPdfCpu), "ms");
    bench::Figura(QStringLiteral("Formulário impresso: primeira página na visualização"), bench::Mediana(primeira), "ms",
                  bench::NoMaximo(500));
    return 0;
}
